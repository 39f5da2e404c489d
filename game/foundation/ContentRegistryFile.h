#pragma once
// The registry file (content/Content.json) that lists the scene registry's templates:
//   {"files": [{"file": "Templates/Foods", "path": "Foods"},
//              {"file": "Templates/Frogs", "path": "Frogs", "templates": ["Frog", "Boss"]}],
//    "categories": [{"path": "Foods", "name": "Foods"}],
//    "SDSymbols": ["ADS"]}
// Entries follow the files in order; within a file, the listed templates in the listed
// order, or every template of the file in file order when none are listed. `path` is the
// folder an editor would show the entries in.
#include <string>
#include <vector>

namespace game {

// An editor folder of the registry's entries.
struct TreeFolder {
    std::string path;
    std::string name;

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("path", &TreeFolder::path);
        f.Field("name", &TreeFolder::name);
    }
};

struct ContentRegistryFileEntry {
    std::string file;                    // resource path of a template file
    std::string path;                    // editor folder of its entries
    std::vector<std::string> templates;  // empty: every template of the file

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("file", &ContentRegistryFileEntry::file);
        f.Field("path", &ContentRegistryFileEntry::path);
        f.Field("templates", &ContentRegistryFileEntry::templates);
    }
};

struct ContentRegistryFile {
    std::vector<ContentRegistryFileEntry> files;
    std::vector<TreeFolder> categories;
    std::vector<std::string> SDSymbols;

    // How an entry is named in a fault: files[3] (path "Frogs").
    static std::string EntryName(std::size_t index, const ContentRegistryFileEntry& entry) {
        std::string name = "files[" + std::to_string(index) + "]";
        if (!entry.path.empty()) name += " (path \"" + entry.path + "\")";
        return name;
    }

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("files", &ContentRegistryFile::files);
        f.Field("categories", &ContentRegistryFile::categories);
        f.Field("SDSymbols", &ContentRegistryFile::SDSymbols);
    }
};

}  // namespace game
