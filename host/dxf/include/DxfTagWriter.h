#pragma once
// The tag layer under the DXF writer: groups go out as a group-code line and a
// value line. Reals take the shortest form that reads back to the same double;
// binary chunks go out whole on one line whatever their length.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace cadhost {

class DxfTagWriter {
public:
    // Receives the text in pieces of about a megabyte, or of 64 or 4 KiB
    // where memory for a larger piece is short (DxfTagWriter.cpp); false
    // stops the writing.
    using Sink = std::function<bool(std::string_view)>;

    DxfTagWriter() = default;  // keeps the whole text, see text()
    explicit DxfTagWriter(Sink sink) : sink_(std::move(sink)) {}

    void text(int code, std::wstring_view value);
    void text(int code, std::string_view utf8);
    void text(int code, const char* utf8) { text(code, std::string_view(utf8)); }
    void real(int code, double value);
    void integer(int code, long long value);
    void handle(int code, unsigned long long handle);
    void binary(int code, const void* data, size_t size);
    // code, code + 10 and code + 20.
    void point(int code, double x, double y, double z);
    void point2d(int code, double x, double y);
    // A value already in its stored form (a group kept as it was read).
    void raw(int code, std::string_view value);

    void beginSection(std::string_view name);
    void endSection() { text(0, "ENDSEC"); }

    // Hands the rest to the sink; false when the sink refused any piece.
    bool finish();
    bool ok() const { return ok_; }
    // How many reals were infinite or NaN so far.
    size_t nonFiniteReals() const { return nonFinite_; }
    // Everything written, when there is no sink.
    const std::string& text() const;

private:
    // Room for n more characters at the end of the buffer.
    char* room(size_t n) { return used_ + n <= capacity_ ? buffer_.get() + used_ : grow(n); }
    char* grow(size_t n);
    void put(std::string_view text);
    void code(int code);
    void endLine();

    // Gives a buffer back where it came from: operator new, malloc, or the system.
    static constexpr size_t kFromMalloc = 1;
    struct Release {
        size_t mapped;  // the length of a buffer mapped from the system; 0: new[]; kFromMalloc
        void operator()(char* buffer) const noexcept;
    };

    Sink sink_;
    // Groups are written straight into one buffer (a piece for the sink at
    // a time): no string operation per group.
    std::unique_ptr<char[], Release> buffer_;
    size_t used_ = 0;
    size_t capacity_ = 0;
    size_t piece_ = 0;  // what goes to the sink at a time
    std::string scratch_;  // a text escaped before it is copied in
    mutable std::string text_;
    bool ok_ = true;
    size_t nonFinite_ = 0;
};

}  // namespace cadhost
