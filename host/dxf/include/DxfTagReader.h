#pragma once
// The tag layer under the DXF reader: a drawing file is a stream of groups,
// each a group-code line and a value line. The reader hands them out one at a
// time without copying, so a file of any size is read through one small window.

#include <memory>
#include <string>
#include <string_view>

namespace cadhost {

struct DxfTag {
    int code = 0;
    std::string_view value;  // the value line as stored, without its line end
    long line = 0;           // line of the group code, counted from 1
};

class DxfTagReader {
public:
    // Reads a file through a window that grows only for lines longer than it.
    // Null with *error set when the file cannot be opened.
    static std::unique_ptr<DxfTagReader> openFile(const std::string& path, std::string* error);
    // Reads text held in memory.
    explicit DxfTagReader(std::string text);
    ~DxfTagReader();
    DxfTagReader(const DxfTagReader&) = delete;
    DxfTagReader& operator=(const DxfTagReader&) = delete;

    // The next tag; its value stays valid until the next call. False at the end
    // of the input or on an error (then failed() and error() tell which).
    bool next(DxfTag& tag);
    // The next call to next() hands out the last tag again.
    void pushBack() { pushedBack_ = true; }
    // Whether the last tag next() handed out was one pushed back.
    bool repeated() const { return repeated_; }

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // Records the first error, with the line it was found on.
    void fail(long line, std::string_view what);

    // Line of the last line read, for messages about the end of the input.
    long lineCount() const { return lines_; }

private:
    explicit DxfTagReader(int fd);
    bool readLine(std::string_view& line);
    bool refill();

    int fd_ = -1;
    std::string buffer_;
    size_t begin_ = 0;  // unread part of buffer_
    size_t end_ = 0;
    bool eof_ = false;
    long lines_ = 0;
    DxfTag last_;
    bool pushedBack_ = false;
    bool repeated_ = false;
    std::string error_;
};

// A value line without the blanks (spaces, tabs) around it, as the number
// parsers below read it.
std::string_view trimDxfBlanks(std::string_view text);

// Numbers as stored in a value line (surrounding blanks allowed). False when
// the text is not a number of that kind.
bool parseDxfInt(std::string_view text, long long& value);
bool parseDxfDouble(std::string_view text, double& value);
bool parseDxfHandle(std::string_view text, unsigned long long& value);

}  // namespace cadhost
