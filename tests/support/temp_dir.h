/*
 * Ties a uniquely named folder to the lifetime of an object, so tests do not share files.
 */
#pragma once
// A fresh folder under the system temp folder for one test, removed with the object.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace brasslyn::testing {

class TempDir {
  public:
    explicit TempDir(const std::string& name = "test") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("brasslyn-" + name + "-XXXXXX")).string();
        // mkdtemp replaces the X's in the buffer itself, so the real name is known only after this
        // call.
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << pattern;
        path_ = pattern;
    }
    // A copy would delete the same folder while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

}  // namespace brasslyn::testing
