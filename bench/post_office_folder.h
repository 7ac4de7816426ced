#pragma once
// The post office folder the benchmark's players share, made as the mail
// account dialog's Create makes it: nothing else makes one (a sign-on, a
// pass or a send into a folder that is not there fails).

#include "platform/mail_maildir.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace Bench {

inline void CreatePostOffice(const std::filesystem::path& folder)
{
    std::string error;
    if (!MailSupport::Maildir::MakeFoldersDownTo(folder, error)) {
        std::fprintf(stderr, "cannot make the post office folder %s: %s\n", folder.c_str(),
                     error.c_str());
        std::exit(1);
    }
}

} // namespace Bench
