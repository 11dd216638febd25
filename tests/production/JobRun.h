#pragma once

// A job over a list of sources in a folder of its own, with scripted answers.

#include "engine/RasterImage.h"
#include "production/BuildRecord.h"
#include "production/ImageJobs.h"
#include "production/JobFakes.h"
#include "production/ModernPictures.h"

#include <filesystem>
#include <map>
#include <string>

namespace fotoplex::jobtest {

namespace fs = std::filesystem;

// Every file under folder but the build record (it holds times), by its path relative to folder,
// with its bytes.
inline std::map<std::string, std::string> treeBytes(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().filename() != BuildRecord::kFileName) {
            files[fs::relative(entry.path(), folder).string()] = jobtest::fileBytes(entry.path());
        }
    }
    return files;
}

// One run of a job over a list of sources in a folder of its own.
class JobRun {
public:
    explicit JobRun(const fs::path& root) : window(queue) {
        fs::create_directories(root / "gallery");
        project.TargetDir = (root / "gallery").string() + "/";
        project.ResizeImages = true;
        project.ImgResizeMethod = 1;
        project.ThumbResizeMethod = 1;
        project.ImgWidth = 160;
        project.ImgHeight = 120;
        project.ThumbWidth = 48;
        project.ThumbHeight = 48;
    }
    JobContext context(int workers, HeldPictures* held = nullptr) {
        return JobContext{project,
                          state,
                          window,
                          dialogs,
                          queue,
                          sizeReader,
                          [] { return true; },
                          [this] { project.Modified = true; },
                          workers,
                          held};
    }
    // The image job, the thumbnail job and the sharp versions, as Build Gallery runs them.
    void buildPictures(int workers, HeldPictures* held) {
        JobContext job = context(workers, held);
        ImageJob(job);
        ThumbJob(job);
        SharpPictureJob(job);
    }
    fs::path out(const std::string& name) const { return fs::path(project.TargetDir.str()) / name; }

    TProject project;
    ProgramState state;
    MainThreadQueue queue;
    FakeJobWindow window;
    ScriptedDialogs dialogs{Unscripted::Fail};
    RasterImage sizeReader;
};

} // namespace fotoplex::jobtest
