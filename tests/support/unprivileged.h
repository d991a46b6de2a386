// Permissions do not bind root, and the tests usually run as root. A test of a rule about
// permissions starts with
//     if (rerunAsNobody()) return;
// As root, that runs the same test again in a child process as the user nobody (through
// setpriv) and checks that it passed there; as any other user it does nothing and the
// test runs on.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace zarv {

constexpr uid_t kNobodyUid = 65534;
constexpr gid_t kNobodyGid = 65534;

inline bool rerunAsNobody() {
    if (geteuid() != 0)
        return false;
    namespace fs = std::filesystem;
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string(info->test_suite_name()) + "." + info->name();

    // A folder of nobody's own under /tmp, whatever TMPDIR says, holding a copy of this
    // test program: the build tree may be closed to other users.
    char pattern[] = "/tmp/zarv-nobody-XXXXXX";
    if (!mkdtemp(pattern)) {
        ADD_FAILURE() << "cannot make a folder for nobody";
        return true;
    }
    const std::string folder = pattern;
    const std::string program = folder + "/test-program";
    std::error_code ec;
    fs::copy_file("/proc/self/exe", program, ec);
    if (ec || chown(folder.c_str(), kNobodyUid, kNobodyGid) != 0 ||
        chmod(program.c_str(), 0755) != 0) {
        ADD_FAILURE() << "cannot prepare " << folder << ": " << ec.message();
        fs::remove_all(folder, ec);
        return true;
    }

    int out[2];
    if (pipe(out) != 0) {
        ADD_FAILURE() << "pipe failed";
        fs::remove_all(folder, ec);
        return true;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        dup2(out[1], 2);
        close(out[0]);
        close(out[1]);
        setenv("TMPDIR", folder.c_str(), 1);
        unsetenv("XDG_RUNTIME_DIR");  // root's, which nobody cannot enter
        const std::string uid = "--reuid=" + std::to_string(kNobodyUid);
        const std::string gid = "--regid=" + std::to_string(kNobodyGid);
        const std::string gtestFilter = "--gtest_filter=" + filter;
        std::vector<const char*> argv = {"setpriv",           uid.c_str(), gid.c_str(),
                                         "--clear-groups",    "--",        program.c_str(),
                                         gtestFilter.c_str(), nullptr};
        execvp("setpriv", const_cast<char* const*>(argv.data()));
        _exit(127);
    }
    close(out[1]);
    std::string output;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n > 0) {
            output.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    fs::remove_all(folder, ec);

    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "as nobody (status " << status << "):\n"
        << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos)
        << "the test did not run as nobody:\n"
        << output;
    return true;
}

}  // namespace zarv
