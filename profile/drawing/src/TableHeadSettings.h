#pragma once
// The table head under every profile, as the installation sets it: the
// first line of "user\swc1.tst" lists the head's width and the row heights
// (paper millimetres), the first line of "user\swc2.tst" the rows' one-letter
// codes, and "user\DMTT.DWG" is the head's block drawing.

#include "DmTableHead.h"

// Fills the record (rows bottom first, each named by its code: the table
// of codes below); 1 when filled. Rows end at the first missing height or
// missing code. Each failure prints its one message, naming the file as it
// is on disk, and gives 0; a head drawing that is there but cannot be used,
// a width or height that is no number above 0 and at most a sheet's length,
// and a code not in the table are such failures.
int ReadTableHeadFiles(stuDmTableHead& head);
// Reads into a fresh record and stores it in the profile context; on
// failure prints "\n 读取表头数据失败" as well and gives 0, the context
// keeping the head it had.
int LoadTableHeadSettings();

// The row name a code stands for; empty for a code not in the table.
CString TableRowName(const CString& code);

// The head's block drawing as it is on disk ("user\DMTT.DWG" is the
// User/DMTT.dxf there), for messages.
CString TableHeadDrawingOnDisk(const CString& path);
// Whether the head's block drawing can be inserted: it reads, it has
// something in its model space, and it holds only finite numbers (an
// inserted nan or inf would keep the drawing from being saved). False with
// why, for the message.
bool TableHeadDrawingUsable(const CString& path, CString& why);
