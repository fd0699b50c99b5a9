// The Linux build: LF line breaks, version 1.47, POSIX file services.

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/platform.h"

namespace keltro::host::platform {

const char* version() { return "1.47"; }

const char* line_break() { return "\n"; }

void set_up_console() {}

namespace {

// Folder part ("." when none) and last component of a name.
std::pair<Text, Text> split_path(const Text& name) {
  std::size_t slash = name.rfind('/');
  if (slash == Text::npos) return {".", name};
  return {slash == 0 ? "/" : name.substr(0, slash), name.substr(slash + 1)};
}

std::vector<Text> folder_entries(const Text& folder) {
  std::vector<Text> names;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return names;
  while (dirent* entry = readdir(dir)) names.emplace_back(entry->d_name);
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

bool is_file_entry(const Text& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && (info.st_mode & S_IFMT) != S_IFDIR;
}

}  // namespace

bool file_exists(const Text& name) {
  auto [folder, last] = split_path(name);
  if (last.empty()) return false;
  bool dot_wanted = last[0] == '.';
  // A plain name (no pattern byte and not hidden) matches only the entry of exactly that name:
  // one stat answers without reading the whole folder.
  if (!dot_wanted && last.find_first_of("*?[\\") == Text::npos) {
    return is_file_entry(folder + "/" + last);
  }
  for (const Text& entry : folder_entries(folder)) {
    // An entry whose name begins with a dot is hidden unless the pattern itself asks for one.
    if (entry[0] == '.' && !dot_wanted) continue;
    if (fnmatch(last.c_str(), entry.c_str(), FNM_PERIOD) != 0) continue;
    if (is_file_entry(folder + "/" + entry)) return true;
  }
  return false;
}

bool replace_file(const Text& name, const Text& bytes, Text& reason) {
  auto [folder, last] = split_path(name);
  Text pattern = folder + "/." + last + ".XXXXXX";
  std::vector<char> temp(pattern.begin(), pattern.end());
  temp.push_back('\0');
  int fd = mkstemp(temp.data());
  if (fd < 0) {
    reason = std::strerror(errno);
    return false;
  }
  fchmod(
      fd, 0666 & ~[] {
        mode_t mask = umask(0);
        umask(mask);
        return mask;
      }());
  // The first failure's error number; ENOSPC when a write writes nothing without one.
  int failure = 0;
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failure = n < 0 ? errno : ENOSPC;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (failure == 0 && fsync(fd) != 0) failure = errno;
  if (close(fd) != 0 && failure == 0) failure = errno;
  if (failure == 0 && std::rename(temp.data(), name.c_str()) != 0) failure = errno;
  if (failure == 0) return true;
  unlink(temp.data());
  reason = std::strerror(failure);
  return false;
}

Text library_path(const Text& name) {
  Text path;
  std::size_t from = 0;
  while (true) {
    std::size_t sep = name.find('\\', from);
    Text part = name.substr(from, sep == Text::npos ? Text::npos : sep - from);
    Text candidate = path.empty() ? part : path + "/" + part;
    struct stat info;
    if (stat(candidate.c_str(), &info) != 0) {
      // No entry of this exact name: take one that differs only in letter case.
      Text upper = text::to_upper(part);
      for (const Text& entry : folder_entries(path.empty() ? "." : path)) {
        if (text::to_upper(entry) == upper) {
          candidate = path.empty() ? entry : path + "/" + entry;
          break;
        }
      }
    }
    path = candidate;
    if (sep == Text::npos) return path;
    from = sep + 1;
  }
}

const char* folder_separators() { return "/"; }

std::vector<Text> starter_library_folders() {
  std::vector<Text> folders;
#ifdef KELTRO_STARTER_FOLDER
  folders.emplace_back(KELTRO_STARTER_FOLDER);
#endif
  if (folders.empty() || folders.front() != "/usr/share/keltro")
    folders.emplace_back("/usr/share/keltro");
  return folders;
}

Text shell_word(const Text& name) {
  // Bytes that the shell takes as they are anywhere in a word.
  const Text plain = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-+.,/:=@%";
  if (!name.empty() && name.find_first_not_of(plain) == Text::npos) return name;
  // Inside single quotes only the quote itself is special: it closes, is escaped, and reopens.
  Text quoted = "'";
  for (char c : name) quoted += c == '\'' ? Text("'\\''") : Text(1, c);
  return quoted + "'";
}

StreamDestinations standard_stream_destinations() {
  struct stat out;
  struct stat err;
  if (fstat(STDOUT_FILENO, &out) != 0 || fstat(STDERR_FILENO, &err) != 0) {
    return StreamDestinations::unknown;
  }
  bool same = out.st_dev == err.st_dev && out.st_ino == err.st_ino;
  return same ? StreamDestinations::same : StreamDestinations::different;
}

void open_file(const Text&) {}

}  // namespace keltro::host::platform
