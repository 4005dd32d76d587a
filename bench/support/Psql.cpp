#include "support/Psql.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace benchsupport {

void runPsqlToDevNull(benchmark::State& state, const std::string& db, const std::string& sql) {
    for (auto _ : state) {
        posix_spawn_file_actions_t io;
        posix_spawn_file_actions_init(&io);
        posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
        const char* argv[] = {"psql", "-X", "-q", "-d", db.c_str(), "-c", sql.c_str(), nullptr};
        pid_t pid = 0;
        const int spawned =
            posix_spawnp(&pid, "psql", &io, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&io);
        if (spawned != 0) {
            state.SkipWithError("psql not found");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
    }
}

}  // namespace benchsupport
