#pragma once
// ezdxf (Debian's, through /usr/bin/python3) reading and auditing a saved
// drawing: a reader that shares nothing with the host.
//
//   EXPECT_NE(EzdxfAudit(path).find("\"errors\": []"), std::string::npos);

#include <cstdio>
#include <string>

// What host/dxf/tests/ezdxf_check.py audit prints for the file (UTF-8 path):
// a JSON summary with the audit's errors, or why ezdxf could not read it.
inline std::string EzdxfAudit(const std::string& path) {
    const std::string command =
        "/usr/bin/python3 " + std::string(VEMK_SOURCE_DIR) + "/host/dxf/tests/ezdxf_check.py audit '" + path + "' 2>&1";
    std::string audit;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buf[4096];
        for (std::size_t got; (got = std::fread(buf, 1, sizeof buf, pipe)) > 0;) audit.append(buf, got);
        ::pclose(pipe);
    }
    return audit;
}
