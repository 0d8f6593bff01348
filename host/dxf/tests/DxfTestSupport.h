#pragma once
// Helpers of the DXF tests: files in the build tree, a stable dump of a
// database, and ezdxf through /usr/bin/python3.

#include "AcDb.h"

#include <memory>
#include <string>

namespace dxftest {

// A path in the build tree's scratch folder for the DXF tests.
std::string scratch(const std::string& name);
std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);

// Every object in handle order with its class, owner, common entity
// properties, extended data, names, dictionary entries and xrecord data.
std::string dump(AcDbDatabase* db);

// Runs tests/ezdxf_check.py with the arguments; its standard output.
std::string ezdxf(const std::string& arguments);
// Runs a script of tests/ with /usr/bin/python3; its standard output and errors.
std::string python(const std::string& script, const std::string& arguments);

// A new empty database read from path; null (with the message in a failure)
// when it fails. Read with the group accounting on: a group that went nowhere
// is a failure naming it.
std::unique_ptr<AcDbDatabase> read(const std::string& path);
// The groups the last read with the accounting on left nowhere, one a line.
std::string groupsThatWentNowhere();

// Saves db as cadhost::writeDxfFile does. A copy of every file saved goes to
// a folder of the test process, with what the host held of its entities
// (points in world coordinates, radii, an arc's span, heights, texts,
// owners, layers); once its tests are done ezdxf's plain reader (without its
// recover mode) reads each: a file it refuses, or a value it reads otherwise
// than the host held it, fails the run.
Acad::ErrorStatus save(AcDbDatabase* db, const std::string& path);

}  // namespace dxftest
