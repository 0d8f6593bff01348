#include "DxfTestSupport.h"

#include "DxfFile.h"
#include "TextEncoding.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace dxftest {

namespace {

std::string handleOf(AcDbObjectId id) {
    char text[24];
    std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(id.handle().value()));
    return text;
}

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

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

}  // namespace

std::string scratch(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(VEMK_BINARY_DIR) / "dxf_tests";
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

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
            if (acdbOpenObject(block, reference->blockTableRecord(), AcDb::kForRead) == Acad::eOk) {
                out << cadhost::wideToUtf8(block->name());
                block->close();
            }
        }
        if (auto* p = AcDbPoint::cast(o))
            out << " at " << number(p->position().x) << ',' << number(p->position().y) << ',' << number(p->position().z);
        if (auto* d = AcDbDictionary::cast(o)) {
            AcDbDictionaryIterator* it = d->newIterator();
            for (; it && !it->done(); it->next()) out << " [" << cadhost::wideToUtf8(it->name()) << "=" << handleOf(it->objectId()) << ']';
            delete it;
        }
        if (auto* x = AcDbXrecord::cast(o)) {
            resbuf* chain = nullptr;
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

std::string python(const std::string& script, const std::string& arguments) {
    const std::string command =
        "/usr/bin/python3 " + std::string(VEMK_TEST_DATA) + "/tests/" + script + " " + arguments + " 2>&1";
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

    void note(const std::string& path) {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : std::string("setup");
        for (char& c : name)
            if (c == '/') c = '_';
        std::filesystem::create_directories(folder());
        std::filesystem::copy_file(path, folder() / (name + "-" + std::to_string(++count_) + ".dxf"),
                                   std::filesystem::copy_options::overwrite_existing);
    }

    void TearDown() override {
        if (count_ == 0) return;
        EXPECT_EQ(python("ezdxf_check.py", "plain " + folder().string()), "") << "ezdxf's plain reader refused a saved file";
        std::filesystem::remove_all(folder());
    }

private:
    static std::filesystem::path folder() {
        return std::filesystem::path(scratch("saved_by_tests")) / std::to_string(::getpid());
    }
    int count_ = 0;
};

// Before the tests run, as the framework asks.
const bool checkSavedFiles = (::testing::AddGlobalTestEnvironment(&SavedFiles::instance()), true);

}  // namespace

Acad::ErrorStatus save(AcDbDatabase* db, const std::string& path) {
    const Acad::ErrorStatus es = cadhost::writeDxfFile(db, path);
    if (es == Acad::eOk) SavedFiles::instance().note(path);
    return es;
}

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

std::string groupsThatWentNowhere() {
    std::string lines;
    for (const std::string& group : cadhost::lastDxfUnaccountedGroups()) lines += group + "\n";
    return lines;
}

}  // namespace dxftest
