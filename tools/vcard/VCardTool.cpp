// Loads contacts into the simulated phone from vCard files, or writes its contacts out as one.
//
//   brevix-vcard [--home DIR] import FILE...
//   brevix-vcard [--home DIR] export FILE
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "Platform/AddressBook/AddressBook.h"
#include "Platform/AddressBook/VCardFile.h"
#include "Platform/Core/HomeFolder.h"

namespace {

int usage() {
    std::cerr << "usage: brevix-vcard [--home DIR] import FILE... | export FILE\n";
    // Status 2 marks a bad command line; failures at run time return 1.
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // The argument count is tested after parsing because argv[1] is read as the command below, so
    // a leading --home DIR must be gone by then.
    if (!pf::HomeFolder::parseArguments(argc, argv) || argc < 3) return usage();
    pf::HomeFolder::prepare();
    pf::Error error;
    auto book = pf::ab::AddressBook::create(&error);
    if (!book) {
        std::cerr << "cannot open the contact store: " << error.localizedDescription() << "\n";
        return 1;
    }
    std::string command = argv[1];
    if (command == "export" && argc == 3) {
        std::ofstream out(argv[2], std::ios::binary);
        out << pf::ab::VCardFile::write(book->copyArrayOfAllPeople());
        // A failed open leaves the stream in a failed state through the write, so this one test
        // catches that too.
        if (!out) {
            std::cerr << "cannot write " << argv[2] << "\n";
            return 1;
        }
        return 0;
    }
    // An export with extra arguments also lands here: "export a b" has argc 4.
    if (command != "import") return usage();
    int added = 0, skipped = 0, tooLong = 0;
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::cerr << "cannot read " << argv[i] << "\n";
            // Leaves before save(), even when earlier files were read and added.
            return 1;
        }
        // An empty file sets failbit on text, but str() still yields an empty string.
        std::stringstream text;
        text << in.rdbuf();
        int dropped = 0, longProperties = 0;
        for (auto& person : pf::ab::VCardFile::read(text.str(), &dropped, &longProperties)) {
            // A refused record counts neither as added nor as skipped.
            if (book->addRecord(person)) ++added;
        }
        skipped += dropped;
        tooLong += longProperties;
    }
    // One save covers the contacts of every file.
    if (!book->save(&error)) {
        std::cerr << "saving failed, nothing imported: " << error.localizedDescription() << "\n";
        return 1;
    }
    std::cout << "imported " << added << " contacts, skipped " << skipped << " unreadable cards";
    if (tooLong > 0) std::cout << ", dropped " << tooLong << (tooLong == 1 ? " property" : " properties") << " over 8 MB";
    std::cout << "\n";
    return 0;
}
