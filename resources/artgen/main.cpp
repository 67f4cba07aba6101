// Writes the program's artwork into a directory:
//   pelko-artgen DIR   -> DIR/baum.gif, DIR/pelko.ico, DIR/pelko-16.png, DIR/pelko-32.png

#include <fstream>
#include <iostream>
#include <string>

#include "drawings.h"
#include "writers.h"

namespace {

bool Save(const std::string& path, const artgen::Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: pelko-artgen DIR\n";
        return 64;
    }
    const std::string dir = argv[1];
    const artgen::Canvas icon32 = artgen::DrawIcon(32);
    const artgen::Canvas icon16 = artgen::DrawIcon(16);
    const bool written = Save(dir + "/baum.gif", artgen::WriteGif(artgen::DrawTree())) &&
                         Save(dir + "/pelko.ico", artgen::WriteIco({&icon32, &icon16})) &&
                         Save(dir + "/pelko-32.png", artgen::WritePng(icon32)) &&
                         Save(dir + "/pelko-16.png", artgen::WritePng(icon16));
    if (!written) {
        std::cerr << "pelko-artgen: cannot write into " << dir << '\n';
        return 1;
    }
    return 0;
}
