#include "cli/cli.h"

#include "cli/arguments.h"
#include "cli/output.h"

namespace pelko::cli {

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        const Translator& tr) {
    const auto request = Parse(args, tr, err);
    if (!request) {
        PrintUsage(err, tr);
        return kUsage;
    }
    if (request->kind == Request::Kind::kShowHelp) {
        PrintHelp(out, tr);
        return Finish(out, err, tr);
    }
    if (request->kind == Request::Kind::kShowVersion) {
        PrintVersion(out, tr);
        return Finish(out, err, tr);
    }
    return request->command->run(*request, out, err);
}

}  // namespace pelko::cli
