/*
 * Helpers for the DXF tests: scratch paths in the build tree, whole-file byte reading and writing,
 * a text dump of every object in a database, and Python scripts run through a pipe. save writes a
 * DXF with cadhost::writeDxfFile, then passes the path to the SavedFiles environment. That
 * environment copies the file into a folder for this process and writes a ".host" JSON of entity
 * values, built by hostValues, beside the copy. Once all tests end, ezdxf_check.py checks that
 * folder in "plain" and "agree" modes. read turns group accounting on for one read and fails the
 * test on any group left unaccounted.
 */
#include "DxfTestSupport.h"

#include "DxfFile.h"
#include "TextEncoding.h"

#include "AcDbArc.h"
#include "AcDbAttribute.h"
#include "AcDbBlockReference.h"
#include "AcDbCircle.h"
#include "AcDbLine.h"
#include "AcDbPoint.h"
#include "AcDbText.h"
#include "GeMath.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace dxftest {

namespace {

// Prints the handle in uppercase hex without leading zeros, so handle 0x2F prints as "2F".
// Twenty-four bytes hold all sixteen hex digits of a 64-bit value plus the terminator.
std::string handleOf(AcDbObjectId id) {
    char text[24];
    std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(id.handle().value()));
    return text;
}

// Uses ten significant digits, so tiny rounding noise does not change the dump. For example,
// 0.1+0.2 (0.30000000000000004) prints as "0.3".
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

// Writes each resbuf as " (restype value)", with the value chosen by the kind that the restype
// maps to. A null string prints as empty. Binary data prints as its length and a hash of its
// bytes. A name prints as '#' and the handle of its object id. ValueKind::None leaves nothing
// between the type and ')'.
void dumpChain(std::ostringstream& out, const resbuf* rb) {
    for (; rb; rb = rb->rbnext) {
        out << " (" << rb->restype << ' ';
        switch (cadhost::valueKindOf(rb->restype)) {
        case cadhost::ValueKind::String: out << cadhost::wideToUtf8(rb->resval.rstring ? rb->resval.rstring : L""); break;
        case cadhost::ValueKind::Real: out << number(rb->resval.rreal); break;
        case cadhost::ValueKind::Point:
            out << number(rb->resval.rpoint[0]) << ',' << number(rb->resval.rpoint[1]) << ','
                << number(rb->resval.rpoint[2]);
            break;
        case cadhost::ValueKind::Int16: out << rb->resval.rint; break;
        case cadhost::ValueKind::Int32: out << rb->resval.rlong; break;
        case cadhost::ValueKind::Int64: out << rb->resval.mnInt64; break;
        case cadhost::ValueKind::Binary:
            out << "bytes:" << rb->resval.rbinary.clen << ':'
                << std::hash<std::string_view>()(std::string_view(rb->resval.rbinary.buf, rb->resval.rbinary.clen));
            break;
        case cadhost::ValueKind::Name: {
            AcDbObjectId id;
            acdbGetObjectId(id, rb->resval.rlname);
            out << '#' << handleOf(id);
            break;
        }
        case cadhost::ValueKind::None: break;
        }
        out << ')';
    }
}

std::string json(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            quoted += escaped;
            continue;
        }
        quoted += c;
    }
    return quoted + '"';
}

// Uses seventeen significant digits, which is enough to give back the exact double, so the "agree"
// check compares the same values the host held.
std::string json(const AcGePoint3d& p) {
    char text[96];
    std::snprintf(text, sizeof text, "[%.17g, %.17g, %.17g]", p.x, p.y, p.z);
    return text;
}

std::string json(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// What the host holds of the entities another reader reads too, by handle:
// each one's kind, owner and layer, and its points in world coordinates (as
// the entities give them, whatever plane they lie in), radius, an arc's
// span, height and text (see ezdxf_check.py agree).
std::string hostValues(AcDbDatabase* db) {
    std::string out = "{";
    AcDbObjectIdArray ids;
    db->getObjectIds(ids);
    for (int i = 0; i < ids.length(); ++i) {
        AcDbObject* o = nullptr;
        // Objects that fail to open are skipped and do not appear in the output.
        if (acdbOpenAcDbObject(o, ids[i], AcDb::kForRead) != Acad::eOk) continue;
        const auto* e = AcDbEntity::cast(o);
        std::string values;
        const auto add = [&values](const char* key, const std::string& value) {
            values += std::string(", ") + json(key) + ": " + value;
        };
        // The casts are tried in order and the first match wins. So AcDbArc is tested before
        // AcDbCircle, and attribute kinds are tested inside the text branch, so the most specific
        // kind is reported.
        if (const auto* line = AcDbLine::cast(o)) {
            add("type", json("LINE"));
            add("start", json(line->startPoint()));
            add("end", json(line->endPoint()));
        } else if (const auto* point = AcDbPoint::cast(o)) {
            add("type", json("POINT"));
            add("location", json(point->position()));
        } else if (const auto* arc = AcDbArc::cast(o)) {
            add("type", json("ARC"));
            add("center", json(arc->center()));
            add("radius", json(arc->radius()));
            double start = 0.0, end = 0.0;
            // The span is the end parameter minus the start parameter, converted to degrees: for
            // example, 0 to π/2 gives 90. It is left out if either parameter fails to return eOk.
            if (arc->getStartParam(start) == Acad::eOk && arc->getEndParam(end) == Acad::eOk)
                add("span", json((end - start) * 180.0 / cadhost::kPi));
        } else if (const auto* circle = AcDbCircle::cast(o)) {
            add("type", json("CIRCLE"));
            add("center", json(circle->center()));
            add("radius", json(circle->radius()));
        } else if (const auto* text = AcDbText::cast(o)) {
            add("type", json(AcDbAttribute::cast(o) ? "ATTRIB" : AcDbAttributeDefinition::cast(o) ? "ATTDEF" : "TEXT"));
            add("insert", json(text->position()));
            add("height", json(text->height()));
            add("text", json(cadhost::wideToUtf8(text->textString())));
        } else if (const auto* mtext = AcDbMText::cast(o)) {
            add("type", json("MTEXT"));
            add("insert", json(mtext->location()));
            add("char_height", json(mtext->textHeight()));
        } else if (const auto* reference = AcDbBlockReference::cast(o)) {
            add("type", json("INSERT"));
            add("insert", json(reference->position()));
        }
        // Only entities of one of the listed kinds that are not erased are written. Non-entities
        // and other kinds leave values empty.
        if (e && !values.empty() && !o->isErased()) {
            add("owner", json(handleOf(o->ownerId())));
            // A layer record erased is saved as layer "0".
            AcDbObject* layer = nullptr;
            // The layer is added only when its record opens. Otherwise the entry has no "layer"
            // field.
            if (acdbOpenAcDbObject(layer, e->layerId(), AcDb::kForRead) == Acad::eOk) {
                add("layer", json(cadhost::wideToUtf8(e->layer())));
                layer->close();
            }
            // The first entry follows "{" with a bare newline, and later ones with ",\n". The test
            // out.size() > 1 is true once anything follows the opening brace.
            out += (out.size() > 1 ? ",\n" : "\n") + json(handleOf(ids[i])) + ": {" + values.substr(2) + "}";
        }
        o->close();
    }
    return out + "\n}\n";
}

}  // namespace

// Creates the folder on every call, so callers can write to the path at once.
std::string scratch(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(VEMK_BINARY_DIR) / "dxf_tests";
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

// A file that cannot be opened gives an empty string.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces any existing file with exactly these bytes.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Prints one line per object, in the order getObjectIds gives. Each applicable cast appends its
// own fields, so one object can show several groups.
std::string dump(AcDbDatabase* db) {
    std::ostringstream out;
    AcDbObjectIdArray ids;
    db->getObjectIds(ids);
    for (int i = 0; i < ids.length(); ++i) {
        AcDbObject* o = nullptr;
        if (acdbOpenAcDbObject(o, ids[i], AcDb::kForRead) != Acad::eOk) continue;
        out << handleOf(ids[i]) << ' ' << cadhost::wideToUtf8(o->isA()->name()) << " owner " << handleOf(o->ownerId());
        if (!o->extensionDictionary().isNull()) out << " xdict " << handleOf(o->extensionDictionary());
        if (auto* e = AcDbEntity::cast(o)) {
            out << " layer " << cadhost::wideToUtf8(e->layer()) << " color " << e->colorIndex() << " ltype "
                << cadhost::wideToUtf8(e->linetype()) << " ltscale " << number(e->linetypeScale()) << " lw "
                << e->lineWeight() << " vis " << e->visibility();
        }
        if (auto* r = AcDbSymbolTableRecord::cast(o)) out << " name " << cadhost::wideToUtf8(r->name());
        if (auto* reference = AcDbBlockReference::cast(o)) {
            AcDbBlockTableRecord* block = nullptr;
            out << " block ";
            // The block name is printed only if the block table record opens. Otherwise " block "
            // ends with nothing after it.
            if (acdbOpenObject(block, reference->blockTableRecord(), AcDb::kForRead) == Acad::eOk) {
                out << cadhost::wideToUtf8(block->name());
                block->close();
            }
        }
        if (auto* p = AcDbPoint::cast(o))
            out << " at " << number(p->position().x) << ',' << number(p->position().y) << ',' << number(p->position().z);
        if (auto* d = AcDbDictionary::cast(o)) {
            // A null iterator prints no entries. The iterator is deleted after the loop.
            AcDbDictionaryIterator* it = d->newIterator();
            for (; it && !it->done(); it->next()) out << " [" << cadhost::wideToUtf8(it->name()) << "=" << handleOf(it->objectId()) << ']';
            delete it;
        }
        if (auto* x = AcDbXrecord::cast(o)) {
            resbuf* chain = nullptr;
            // Both the xrecord chain and the xdata belong to this code and are released with
            // acutRelRb after dumping.
            x->rbChain(&chain);
            out << " data";
            dumpChain(out, chain);
            acutRelRb(chain);
        }
        resbuf* xdata = o->xData();
        if (xdata) {
            out << " xdata";
            dumpChain(out, xdata);
            acutRelRb(xdata);
        }
        out << '\n';
        o->close();
    }
    return out.str();
}

std::string ezdxf(const std::string& arguments) { return python("ezdxf_check.py", arguments); }

// 2>&1 merges standard error into the text that is read back, so an empty result means the script
// printed nothing at all. The arguments are joined unquoted, so the shell splits them on spaces.
// If popen fails, an empty string is returned.
std::string python(const std::string& script, const std::string& arguments) {
    const std::string command =
        "/usr/bin/python3 " + std::string(VEMK_SOURCE_DIR) + "/host/dxf/tests/" + script + " " + arguments + " 2>&1";
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return out;
    char buf[4096];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, got);
    ::pclose(pipe);
    return out;
}

namespace {

// The files this process saved, read by ezdxf once its tests are done.
class SavedFiles : public ::testing::Environment {
public:
    static SavedFiles& instance() {
        static SavedFiles* const files = new SavedFiles;  // the test framework deletes it
        return *files;
    }

    // The copy's path.
    std::filesystem::path note(const std::string& path) {
        // Files are named after the current test as "Suite.Name", or "setup" outside a test. A '/'
        // is replaced so the name stays a single path component. count_ keeps names unique, as in
        // "Dxf.Save-3.dxf".
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : std::string("setup");
        for (char& c : name)
            if (c == '/') c = '_';
        std::filesystem::create_directories(folder());
        const std::filesystem::path copy = folder() / (name + "-" + std::to_string(++count_) + ".dxf");
        std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing);
        return copy;
    }

    // Runs no script if nothing was saved. Each check passes only when the script prints nothing.
    // The folder is removed whether or not the checks fail.
    void TearDown() override {
        if (count_ == 0) return;
        EXPECT_EQ(python("ezdxf_check.py", "plain " + folder().string()), "") << "ezdxf's plain reader refused a saved file";
        EXPECT_EQ(python("ezdxf_check.py", "agree " + folder().string()), "")
            << "ezdxf reads other values from a saved file than the host held";
        std::filesystem::remove_all(folder());
    }

private:
    // Each process gets its own subfolder, named by its pid, so test processes running at the same
    // time do not mix their files.
    static std::filesystem::path folder() {
        return std::filesystem::path(scratch("saved_by_tests")) / std::to_string(::getpid());
    }
    int count_ = 0;
};

// Before the tests run, as the framework asks.
const bool checkSavedFiles = (::testing::AddGlobalTestEnvironment(&SavedFiles::instance()), true);

}  // namespace

// The copy and its ".host" file are written only when the save returns eOk. The values come from
// db at save time, into "<copy>.dxf.host".
Acad::ErrorStatus save(AcDbDatabase* db, const std::string& path) {
    const Acad::ErrorStatus es = cadhost::writeDxfFile(db, path);
    if (es == Acad::eOk) writeBytes(SavedFiles::instance().note(path).string() + ".host", hostValues(db));
    return es;
}

// Accounting is on only around this read, so later reads are not counted. On failure the test
// fails and null is returned. Unaccounted groups fail the test, but the database is still
// returned.
std::unique_ptr<AcDbDatabase> read(const std::string& path) {
    auto db = std::make_unique<AcDbDatabase>(false, true);
    cadhost::setDxfGroupAccounting(true);
    const Acad::ErrorStatus es = cadhost::readDxfFile(db.get(), path);
    cadhost::setDxfGroupAccounting(false);
    EXPECT_EQ(es, Acad::eOk) << cadhost::lastDxfError();
    if (es != Acad::eOk) return nullptr;
    EXPECT_EQ(groupsThatWentNowhere(), "") << "groups of " << path << " went nowhere";
    return db;
}

// Joins the groups from the last accounted read, one per line. It returns an empty string when
// every group was accounted for.
std::string groupsThatWentNowhere() {
    std::string lines;
    for (const std::string& group : cadhost::lastDxfUnaccountedGroups()) lines += group + "\n";
    return lines;
}

}  // namespace dxftest
