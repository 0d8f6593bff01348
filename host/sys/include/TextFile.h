#pragma once
// Reading and writing whole files. Every text file is read the same way: a
// regular file of a bounded size, else a reason why not (readFileBytes).
// Text is read as UTF-8 (with or without a BOM) or GBK, decided line by line
// (decodeText), and written as UTF-8; a file that starts with a UTF-16 BOM
// (a Windows editor's "Unicode") is UTF-16 throughout. A settings file is
// written back in its own form (updateTextFile).
// Writes are atomic: the new content goes to a temporary file in the same
// folder, reaches the disk, and only then replaces the old file, so a failed
// write leaves the old file as it was and no half-written file behind.
// Every path goes through resolvePath.

#include "HostPath.h"
#include "RegularFile.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cadhost {

// The most a text file may hold: far more than any script, table or road
// file does. A larger one is refused whole, never read in part.
inline constexpr std::size_t kLargestTextFile = std::size_t{64} << 20;

// The bytes of a regular file (RegularFile.h) of at most kLargestTextFile:
// a folder, a FIFO or a device is refused without waiting for it or reading
// from it, a larger file before its bytes are kept. With AlsoOpen::kPipe a
// pipe is read too, to its end, within the same bound. False when nothing
// was read; why then says for a person what stands there instead ("a
// device, not a text file", "larger than 64 MiB, the most a text file may
// hold", "no permission to read it"), and is empty when nothing is there.
//   std::string why;
//   if (!readFileBytes(path, bytes, &why) && !why.empty()) say("cannot read " + path + ": " + why);
bool readFileBytes(PathArg path, std::string& bytes, std::string* why = nullptr, AlsoOpen also = AlsoOpen::kNothing);

// The file's text, line ends as they are; read and refused as readFileBytes
// reads. A NUL byte is in no text, and every C string the text reaches ends
// at it (a road file's "9.4<NUL>78" would be read as 9.4, an argument file's
// line would load the name up to it): a file holding one is refused whole,
// why naming its first line that does ("line 5 holds a NUL byte, which no
// text does"), said once per run (Notice.h) when the caller takes no why. A
// file that is UTF-8 but for some lines, read so, is told of once per run,
// naming its first line read as GBK; so is a file read as GBK that has lines
// valid as UTF-8, naming the first of them.
bool readTextFile(PathArg path, std::wstring& text, std::string* why = nullptr, AlsoOpen also = AlsoOpen::kNothing);
// The file's lines without their ends (CR-LF, LF or a lone CR); a final line
// end does not make an empty last line.
bool readTextLines(PathArg path, std::vector<std::wstring>& lines, std::string* why = nullptr,
                   AlsoOpen also = AlsoOpen::kNothing);

// A line of a script or of lines typed, as readTextLines reads it, with the
// bytes it was read from when any of them is beyond ASCII: where the line
// names a file, the name is those bytes, as on the command line (bytesToWide),
// whichever encoding read its text or none. A line holding a NUL byte is kept
// as it is: the script refuses it when it comes, its lines before it run.
struct SourceLine {
    std::wstring text;
    std::optional<std::string> bytes;
};
bool readSourceLines(PathArg path, std::vector<SourceLine>& lines, std::string* why = nullptr,
                     AlsoOpen also = AlsoOpen::kNothing);
// One line's bytes (no line end) read as decodeText reads a line.
SourceLine decodeSourceLine(std::string_view bytes);

// A script's lines as readSourceLines reads them, kept as the file's bytes
// and each decoded when it is taken: reading a script costs memory near its
// size, where a string or two for each line would take some 45 bytes for
// each byte of a script of short lines. The lines are taken in order, from
// a Position.
class ScriptText {
public:
    // Where a line starts, and which line it is (from 0).
    struct Position {
        std::size_t at = 0;
        std::size_t line = 0;
    };

    ScriptText() = default;
    // Lines already decoded (a script made in code); a CR ending one is dropped.
    explicit ScriptText(std::vector<SourceLine> lines);
    // As readSourceLines reads, telling of lines read as GBK alike; false,
    // with why, when the file cannot be read (the script left as it was).
    bool read(PathArg path, std::string* why = nullptr, AlsoOpen also = AlsoOpen::kNothing);

    Position first() const { return {start_, 0}; }
    bool atEnd(Position p) const { return given_ ? p.line >= lines_.size() : p.at >= bytes_.size(); }
    Position after(Position p) const;
    SourceLine line(Position p) const;
    // Whether the line starts with the ASCII character c (';' of a comment).
    bool startsWith(Position p, char c) const;

private:
    std::string bytes_;
    std::size_t start_ = 0;  // past a BOM
    bool utf8_ = true;       // lines valid as UTF-8 are read so (decodeText)
    bool given_ = false;
    std::vector<SourceLine> lines_;
};

// Which lines of a file's bytes decodeText read otherwise than they might
// have been (lines counted from 1, as readTextLines splits them): in a file
// it took as UTF-8, the lines read as GBK; in a file it took as GBK, the
// lines valid as UTF-8 beyond ASCII.
struct TextDecoding {
    std::size_t gbkLines = 0;
    std::size_t firstGbkLine = 0;
    std::size_t utf8Lines = 0;
    std::size_t firstUtf8Line = 0;
};

// Bytes read from a file as text. Text that is valid UTF-8 throughout is
// UTF-8 (a BOM is dropped). Otherwise the text is UTF-8 when it starts with a
// BOM or when one of its lines is valid UTF-8 holding text beyond ASCII that
// is all Chinese or the signs of technical text (× φ ° ± ℃ ...), which GBK
// bytes form only by rare chance: its lines that are not valid UTF-8 are
// then read as GBK, each on its own, as another editor may have added them.
// Text with no such line is GBK throughout, though a short line of it may be
// valid UTF-8 by chance.
std::wstring decodeText(std::string_view bytes, TextDecoding* how = nullptr);

bool writeFileAtomic(PathArg path, std::string_view bytes);
bool writeTextFile(PathArg path, std::wstring_view text);

// A line of a settings file keeps the text it was given whole, on one line
// and readable as UTF-8: what no line of text holds as it is, a line break
// (CR, LF) and a byte of a file's name that is no UTF-8 (bytesToWide's
// U+DC80..U+DCFF), is written as the escape a saved drawing keeps it as,
// \U+000D, \U+000A, \U+DC80..\U+DCFF, and a backslash that would read as one
// of these escapes as \U+005C. Reading undoes exactly these and nothing else,
// so every other line (a Windows path, a "\U+0041" an older host wrote) reads
// as it stands and is written back byte for byte:
//   escapeSettingLine(L"Path=/data/\xDCBE\xDCAE") == L"Path=/data/\\U+DCBE\\U+DCAE"
std::wstring escapeSettingLine(std::wstring_view text);
std::wstring unescapeSettingLine(std::wstring_view text);

// The lines of a settings file (ini profiles, the profile's parameter
// files): readTextLines's lines, each unescaped (unescapeSettingLine).
bool readSettingLines(PathArg path, std::vector<std::wstring>& lines, std::string* why = nullptr);

// A line of a settings file as updateTextFile hands it over: its text and,
// for a line read from the file, how it stood there: the text read, its
// bytes, its line end (none for a last line without one) and whether
// neither UTF-8 nor GBK could read all of its bytes.
struct TextLine {
    struct AsRead {
        std::wstring text;
        std::string bytes;
        std::string end;
        bool lossy = false;
    };
    std::wstring text;
    std::optional<AsRead> read;
};

// Reads the settings file's lines as readSettingLines reads them (none when
// there is no file), lets change edit them and writes them back atomically
// in the file's own form: a line whose text no change touched is written as
// it was, byte for byte (a line no encoding reads too); a changed one is
// escaped (escapeSettingLine) and encoded as the file is (UTF-8, GBK, or
// UTF-16 in its byte order) with its own line end, and a new one takes the
// file's (that of its first line: CR-LF, LF or CR; LF in a file that has
// none); a BOM stays. A GBK file that cannot hold a changed line (a
// character GBK lacks) is written as UTF-8 throughout. Nothing is written
// when change answers false, nor over a file that is no text (a NUL byte:
// false, why naming its line). The lines are read where a read of
// the path finds them (a file of another case, see resolvePath), and always
// written at the path itself (targetPath). All of it holds an advisory lock
// (flock) that every update of the file takes, on the folder the file is in
// after following links (the write replaces the file itself), so processes
// updating one file take turns and none writes over what another wrote after
// it read. False, with why for a person, when the file cannot be read or
// written.
//   std::string why;
//   updateTextFile(path, [](std::vector<TextLine>& lines) { lines.push_back({L"Key=1", std::nullopt}); return true; }, why);
bool updateTextFile(PathArg path, const std::function<bool(std::vector<TextLine>&)>& change, std::string& why);

// For tests that make two updates meet: told of each stage an update reaches
// (the lock taken by another process, so the update waits; the file read
// under the lock). An empty function: no one.
enum class TextFileUpdateStage { kWaitingForLock, kRead };
void setTextFileUpdateHook(std::function<void(TextFileUpdateStage)> hook);

}  // namespace cadhost
