/*
 * Replaces a set of files as one unit and encodes and decodes the journal behind that. Commit
 * keeps a strict order: journal, folder sync, files, folder sync, journal removal. Names and texts
 * are stored behind their byte lengths, so they may themselves hold newlines.
 */
#include "engine/storage/frame_journal.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

#include "engine/storage/file_io.h"

namespace sf {
namespace {
constexpr std::string_view kHeader = "frame journal 1\n";
constexpr std::string_view kFooter = "end\n";

// Reads "<number>\n" at `at`.
std::optional<size_t> TakeNumber(std::string_view text, size_t& at) {
  const size_t eol = text.find('\n', at);
  if (eol == std::string_view::npos) return std::nullopt;
  size_t value = 0;
  const auto [end, ec] = std::from_chars(text.data() + at, text.data() + eol, value);
  // The digits must fill the line: "12x" stops at the x and is refused, as is an empty line.
  if (ec != std::errc{} || end != text.data() + eol) return std::nullopt;
  at = eol + 1;
  return value;
}

std::optional<std::string> TakeBytes(std::string_view text, size_t& at) {
  const auto size = TakeNumber(text, at);
  // Compares by subtraction, since at + *size could overflow on a huge length. For "3\nabc\n", at
  // is 2 after the number and 4 bytes remain: 3 of text and the newline; at then moves to 6.
  if (!size || *size > text.size() - at || text.size() - at - *size < 1 || text[at + *size] != '\n')
    return std::nullopt;
  std::string bytes(text.substr(at, *size));
  at += *size + 1;
  return bytes;
}
}  // namespace

// Each entry is the name and the text, each as "<length>\n<bytes>\n".
std::string FrameJournal::Encode(const FileContents& files) {
  std::string out(kHeader);
  out += fmt::format("{}\n", files.size());
  for (const auto& [name, text] : files)
    out += fmt::format("{}\n{}\n{}\n{}\n", name.size(), name, text.size(), text);
  out += kFooter;
  return out;
}

std::optional<FileContents> FrameJournal::Decode(const std::string& text) {
  const std::string_view view(text);
  if (!view.starts_with(kHeader)) return std::nullopt;
  size_t at = kHeader.size();
  const auto count = TakeNumber(view, at);
  if (!count) return std::nullopt;
  FileContents files;
  for (size_t i = 0; i < *count; ++i) {
    auto name = TakeBytes(view, at);
    if (!name) return std::nullopt;
    auto contents = TakeBytes(view, at);
    if (!contents) return std::nullopt;
    files.insert_or_assign(std::move(*name), std::move(*contents));
  }
  // The rest must be exactly the footer, so both a cut journal and one with extra bytes are
  // refused.
  if (view.substr(at) != kFooter) return std::nullopt;
  return files;
}

bool FrameJournal::Commit(const std::filesystem::path& folder, const FileContents& files,
                          std::string* error) {
  if (files.empty()) return true;
  const auto journal = folder / kFileName;
  const bool single = files.size() == 1;  // one rename is all or nothing already
  // The sync makes the journal's own rename durable before any file changes; otherwise a crash
  // could leave some files replaced and no journal to finish from.
  if (!single && (!WriteFileAtomic(journal, Encode(files), error) || !SyncFolder(folder, error)))
    return false;
  for (const auto& [name, text] : files)
    if (!WriteFileAtomic(folder / name, text, error)) return false;
  // The new files must be durable before the journal goes, or a crash could lose both.
  if (!SyncFolder(folder, error)) return false;
  // Also clears a journal left by an earlier commit that failed, whose files this one holds.
  if (::unlink(journal.c_str()) != 0 && errno != ENOENT) {
    if (error) *error = fmt::format("cannot remove {}", journal.string());
    return false;
  }
  return true;
}

}  // namespace sf
