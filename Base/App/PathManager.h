#pragma once
// Process-wide holder of the resource root (prefix of every game data path)
// and of the product folder name that selects the per-user data folder.
//
// Resource paths: root + "Textures/" + name, root + "Audio/" + name,
// root + "Levels" + separator + name. Per-user files: user data folder +
// separator + name.

#include <string>
#include <vector>

class PathManager {
public:
    static constexpr const char* kWriteTestName = ".write-test";

    // A folder that may hold the game's data, and how a player knows it.
    struct ResourcePlace {
        std::string folder;  // as looked at; "." for the current folder
        std::string shown;   // for the player: absolute when known
        const char* what;    // "the current folder", "beside the program", ...
    };

    static PathManager* instance();
    static void destroy();

    // The places the game's data is looked for, in this order: the current
    // folder (shown as currentFolder), the program's folder, and, when the
    // program lies in an install's program folder (<prefix>/ +
    // installProgramFolder), that install's data folder (<prefix>/ +
    // installDataFolder). A place already listed is left out; so are the
    // program's places when program is empty (its path unknown).
    static std::vector<ResourcePlace> resourcePlaces(const std::string& currentFolder,
                                                     const std::string& program,
                                                     const std::string& installProgramFolder,
                                                     const std::string& installDataFolder);
    // What the folder lacks of the game's data (its folders "Textures",
    // "Audio" and "Levels", and neededFile below it, a file every run reads):
    // empty when nothing is missing.
    static std::string missingResources(const std::string& folder, const std::string& neededFile);
    // The first place that holds the data (each other one logged with what
    // it lacks) becomes the resource root: "./" for ".", else the folder and
    // "/". When none holds it whole, the first that has the data's folders
    // but not a readable neededFile does: the data is damaged there, and
    // its reader names the file. Its index, or -1 when no place has the
    // folders (the root is left as it was).
    int findRoot(const std::vector<ResourcePlace>& places, const std::string& neededFile);
    // The running program's own path (/proc/self/exe, links resolved); empty
    // when the system does not say.
    static std::string programPath();

    void setRoot(const std::string& root);
    const std::string& getRoot() const;
    void setProductFolder(const std::string& productFolder);
    const std::string& getProductFolder() const;

    // <application-data folder>/Hollerwick/<product folder>, created like
    // `mkdir -p` on every call; "." when no application-data folder is known.
    std::string getUserDataFolder() const;

    // Overrides the application-data folder (tests use a temporary folder);
    // an empty string goes back to the user's own.
    void setApplicationDataFolder(const std::string& folder);

    static std::string getSeparator();
    // Creates the folder and its missing parents; failures are ignored.
    static int createFolder(const std::string& path);
    static bool existsUnderRoot(const std::string& name);
    // A name read from a data file (a level's picture, sound, music or
    // objective) that stays below the resource root: not absolute and without
    // a ".." part. Otherwise false, with a log line naming it.
    static bool acceptResourceName(const std::string& name);
    // Whether files can be made in the folder: one is made and removed again
    // (kWriteTestName + ".tmp-XXXXXX", the pattern of SafeFile's temporary
    // files, so SafeFile::removeLeftovers knows it too).
    // On false, reason says why (the system's words); for a folder that is
    // not there, why it could not be made (a read-only file system, a parent
    // without write permission) when its parents tell.
    static bool canWriteFolder(const std::string& folder, std::string& reason);
    static bool fileExists(const std::string& path);
    static int deleteFile(const std::string& path);
    // The screen size as SDL reports it; 0 by 0 before the video is up.
    static void getScreenSize(int& width, int& height);

    // The user's application-data folder: $XDG_DATA_HOME when set and
    // absolute, else $HOME/.local/share, else the home folder of the password
    // database + "/.local/share"; empty when none is known.
    static std::string defaultApplicationDataFolder();

private:
    PathManager() = default;

    std::string m_root;
    std::string m_productFolder;
    std::string m_applicationDataFolder;
};
