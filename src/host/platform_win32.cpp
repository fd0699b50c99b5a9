// The Windows build: CR LF line breaks, version 1.48, Win32 file services, and the request to
// the desktop shell to open the written tape image.

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>
// <windows.h> first: the shell header needs its types.
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "host/platform.h"

// The runtime would otherwise expand wildcards on the command line before main() sees them; the
// name is handed to file_exists as typed, wildcards and all.
extern "C" {
// NOLINTNEXTLINE(readability-identifier-naming): the name the MinGW runtime looks for
extern const int _dowildcard = 0;
}

namespace keltro::host::platform {

const char* version() { return "1.48"; }

const char* line_break() { return "\r\n"; }

void set_up_console() {
  // In text mode the runtime turns every LF into CR LF, and the program writes CR LF itself.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

namespace {

// The folder part of a name, with its separator, or "" when the name has none. Both slash forms
// and a drive prefix ("C:demo.asm") separate a folder.
Text folder_part(const Text& name) {
  std::size_t cut = name.find_last_of("\\/:");
  return cut == Text::npos ? Text() : name.substr(0, cut + 1);
}

bool counts_as_file(const WIN32_FIND_DATAA& entry) {
  const DWORD excluded = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  return (entry.dwFileAttributes & excluded) == 0;
}

// The shell's open request: the window handle from a number, each text argument or no text,
// the show command; the shell's result as a number (above 32 when the request was accepted).
std::intptr_t shell_execute(std::intptr_t window, const std::optional<Text>& operation,
                            const std::optional<Text>& file, const std::optional<Text>& parameters,
                            const std::optional<Text>& directory, int show) {
  auto c_text_or_null = [](const std::optional<Text>& t) { return t ? t->c_str() : nullptr; };
  HINSTANCE result =
      ShellExecuteA(reinterpret_cast<HWND>(window), c_text_or_null(operation), c_text_or_null(file),
                    c_text_or_null(parameters), c_text_or_null(directory), show);
  return reinterpret_cast<std::intptr_t>(result);
}

// The system's text for an error code, without its final full stop and line break.
Text system_error_text(DWORD code) {
  char buffer[512];
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                code, 0, buffer, sizeof buffer, nullptr);
  Text text(buffer, length);
  while (!text.empty() &&
         (text.back() == '\r' || text.back() == '\n' || text.back() == ' ' || text.back() == '.')) {
    text.pop_back();
  }
  if (text.empty()) text = "system error " + std::to_string(code);
  return text;
}

}  // namespace

bool file_exists(const Text& name) {
  // The search matches * and ? in the last component; every entry that matches is looked at,
  // since the first one may be a folder or a hidden file while a later one counts.
  WIN32_FIND_DATAA entry;
  HANDLE search = FindFirstFileA(name.c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return false;
  bool found = counts_as_file(entry);
  while (!found && FindNextFileA(search, &entry)) found = counts_as_file(entry);
  FindClose(search);
  return found;
}

bool replace_file(const Text& name, const Text& bytes, Text& reason) {
  // A folder of the tape's name would make the final move fail with "Access is denied"; the
  // words of the Linux build say more.
  DWORD attributes = GetFileAttributesA(name.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    reason = "Is a directory";
    return false;
  }
  // The temporary file lies in the target's folder, so that the final move is a rename on the
  // same volume and a failed write leaves the earlier file as it was.
  Text folder = folder_part(name);
  char temp[MAX_PATH + 1];
  if (GetTempFileNameA(folder.empty() ? "." : folder.c_str(), "ktp", 0, temp) == 0) {
    reason = system_error_text(GetLastError());
    return false;
  }
  HANDLE file =
      CreateFileA(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    reason = system_error_text(GetLastError());
    DeleteFileA(temp);
    return false;
  }
  // The first failure's error code; ERROR_DISK_FULL when a write writes nothing without one.
  DWORD failure = 0;
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr)) {
      failure = GetLastError();
      break;
    }
    if (written == 0) {
      failure = ERROR_DISK_FULL;
      break;
    }
    done += written;
  }
  if (failure == 0 && !FlushFileBuffers(file)) failure = GetLastError();
  if (!CloseHandle(file) && failure == 0) failure = GetLastError();
  if (failure == 0 && !MoveFileExA(temp, name.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    failure = GetLastError();
  }
  if (failure == 0) return true;
  DeleteFileA(temp);
  reason = system_error_text(failure);
  return false;
}

// Windows takes the backslash as its separator and ignores letter case: LIB\NAME.ASM as it is.
Text library_path(const Text& name) { return name; }

const char* folder_separators() { return "\\/"; }

std::vector<Text> starter_library_folders() {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (length == 0 || length == MAX_PATH) return {};
  Text folder(path, length);
  std::size_t separator = folder.find_last_of("\\/");
  if (separator == Text::npos) return {};
  return {folder.substr(0, separator) + "\\examples"};
}

Text shell_word(const Text& name) {
  // A Windows file name holds no double quote. The command prompt puts a name that holds one of
  // these characters in double quotes when it completes a file name.
  if (!name.empty() && name.find_first_of(" &()[]{}^=;!'+,`~") == Text::npos) return name;
  Text quoted = "\"";
  quoted += name;
  quoted += '"';
  return quoted;
}

// Each line goes out as it comes: the order of the two streams is kept wherever they lead.
StreamDestinations standard_stream_destinations() { return StreamDestinations::unknown; }

void open_file(const Text& name) {
  // No owner window, the default verb, show normally. A missing association or a failed open
  // is not reported.
  shell_execute(0, std::nullopt, name, std::nullopt, std::nullopt, SW_SHOWNORMAL);
}

}  // namespace keltro::host::platform
