// Writes the program's artwork into a directory:
//   pelko-artgen DIR   -> DIR/baum.gif, DIR/pelko.ico (every size in one file),
//                         DIR/pelko-SIZE.png for every size of the icon (kIconSizes) and
//                         DIR/palmen.bmp

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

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
    std::vector<artgen::Canvas> icons;
    std::vector<const artgen::Canvas*> inIco;
    for (const int size : artgen::kIconSizes) {
        icons.push_back(artgen::DrawIcon(size));
    }
    // Largest first: a program that takes the first image of an icon file gets the sharpest.
    for (auto icon = icons.rbegin(); icon != icons.rend(); ++icon) {
        inIco.push_back(&*icon);
    }
    bool written = Save(dir + "/baum.gif", artgen::WriteGif(artgen::DrawTree())) &&
                   Save(dir + "/pelko.ico", artgen::WriteIco(inIco)) &&
                   Save(dir + "/palmen.bmp", artgen::WriteBmp(artgen::DrawPalms()));
    for (const artgen::Canvas& icon : icons) {
        written = written && Save(dir + "/pelko-" + std::to_string(icon.width()) + ".png",
                                  artgen::WritePng(icon));
    }
    if (!written) {
        std::cerr << "pelko-artgen: cannot write into " << dir << '\n';
        return 1;
    }
    return 0;
}
