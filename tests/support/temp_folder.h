/*
 * Makes a uniquely named folder under the system's temporary directory and owns it until
 * destruction. Tests name files relative to it, and the helpers read and write them as raw bytes.
 */
#pragma once
// A fresh, empty folder for one test, removed with everything in it when the test ends.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace LoomTest {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pegloom-test-XXXXXX").string();
        // mkdtemp replaces the X's in place, which is why it gets the string's own buffer; the
        // path is kept only if the folder was made.
        if (::mkdtemp(pattern.data())) _path = pattern;
    }
    ~TempFolder() {
        // With an error code, remove_all reports a failed removal here instead of throwing out of
        // a destructor.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    // A copy would delete the same folder a second time, and the first to go would take it from
    // the other.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return _path; }
    std::string operator/(const std::string& name) const { return _path + "/" + name; }

    bool Has(const std::string& name) const { return std::filesystem::exists(*this / name); }
    // A missing file gives an empty vector, just as an empty file does; Has tells them apart.
    std::vector<std::uint8_t> Read(const std::string& name) const {
        std::ifstream in(*this / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Replaces an existing file. A subfolder in `name` has to exist already, as opening a stream
    // creates none.
    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream out(*this / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void Write(const std::string& name, const std::string& text) const {
        Write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    // Takes a full path, not a name inside the folder.
    static void WriteTo(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    // Names in the folder, sorted.
    std::vector<std::string> List() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(_path))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no set order, so sorting lets tests compare with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string _path;
};

}  // namespace LoomTest
