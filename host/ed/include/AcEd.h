#pragma once

// Every interface of the editor.
#include "AcEdCommandStack.h"
#include "AcEdDisplay.h"
#include "AcEdJig.h"
#include "AcEdLisp.h"
#include "AcEdPrompts.h"
#include "AcEdSelection.h"
#include "AcEdSysVars.h"
#include "AcEdView.h"
#include "CommandLineOutput.h"
#include "Editor.h"
#include "InputSource.h"
#include "LispValue.h"
