// What the program fetches from and what it accepts as a module file.
#include "camera/ModuleLoader.h"
#include "web/ModuleFileCheck.h"
#include "web/WebAddress.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <elf.h>
#include <filesystem>

namespace {

QByteArray moduleDirectoryFile(const char* name) {
    const std::filesystem::path modules = ModuleLoader::defaultModuleDirectory();
    // The module files are links to the simulator library: read the library.
    QFile file(QFileInfo(QString::fromStdString((modules / name).string())).canonicalFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(WebAddressTest, HttpsAnywhereAndHttpOnlyOnThisComputer) {
    for (const char* accepted :
         {"https://vantora.invalid/down/Cam0006.omd", "http://127.0.0.1:8080/down/x",
          "http://127.8.9.10/x", "http://[::1]:9000/x", "http://localhost/x",
          "HTTPS://Example.org/getpic.php"}) {
        EXPECT_EQ(addressRefusal(QUrl(accepted)), QString()) << accepted;
    }
    for (const char* refused :
         {"http://192.0.2.1:8080/down/Cam0006.omd", "http://example.org/x",
          "http://localhost.example.org/x", "http://127.0.0.1.example.org/x", "ftp://127.0.0.1/x",
          "file:///tmp/Cam0006.omd", "down/Cam0006.omd", ""}) {
        EXPECT_NE(addressRefusal(QUrl(refused)), QString()) << refused;
    }
    // The refusal names the address, without any password in it.
    const QString words = addressRefusal(QUrl("http://user:secret@192.0.2.1/down/Cam0006.omd"));
    EXPECT_TRUE(words.contains("192.0.2.1/down/Cam0006.omd")) << words.toStdString();
    EXPECT_FALSE(words.contains("secret"));
}

TEST(ModuleFileCheckTest, OnlyALibraryWithTheEntryFunctionPasses) {
    const QByteArray module = moduleDirectoryFile("Cam0006.omd");
    ASSERT_GT(module.size(), 100000) << "the simulator library is needed";
    EXPECT_EQ(moduleFileProblem(module), QString());

    const QByteArray transport = moduleDirectoryFile("OrvPTP.so");
    ASSERT_FALSE(transport.isEmpty());
    EXPECT_EQ(moduleFileProblem(transport), "the library has no ModuleEntryPoint");

    QByteArray page("<!DOCTYPE html><html><body>Not here</body></html>\n");
    page = page.repeated(40);
    EXPECT_EQ(moduleFileProblem(page), "not a module file (no library header)");

    EXPECT_EQ(moduleFileProblem(module.left(100)), "100 bytes is not the size of a module file");
    EXPECT_EQ(moduleFileProblem(QByteArray(modulecheck::kMaxBytes + 1, '\x7f')),
              QString("%1 bytes is not the size of a module file").arg(modulecheck::kMaxBytes + 1));
}

// Damaged and foreign files are refused without reading outside them.
TEST(ModuleFileCheckTest, DamagedOrForeignLibrariesAreRefused) {
    const QByteArray module = moduleDirectoryFile("Cam0006.omd");
    ASSERT_FALSE(module.isEmpty());
    Elf64_Ehdr header;
    std::memcpy(&header, module.constData(), sizeof header);

    // Cut before the section table, which sits at the end of the file.
    EXPECT_EQ(moduleFileProblem(module.left(static_cast<int>(header.e_shoff) + 10)),
              "damaged library (section table outside the file)");

    QByteArray program = module;
    program[offsetof(Elf64_Ehdr, e_type)] = ET_EXEC;
    EXPECT_EQ(moduleFileProblem(program), "not a shared library");

    QByteArray foreign = module;
    foreign[offsetof(Elf64_Ehdr, e_machine)] = static_cast<char>(EM_ARM);
    foreign[offsetof(Elf64_Ehdr, e_machine) + 1] = 0;
    EXPECT_EQ(moduleFileProblem(foreign), "built for another kind of computer");

    // A symbol table whose strings lie past the end of the file.
    QByteArray broken = module;
    for (uint16_t i = 0; i < header.e_shnum; ++i) {
        Elf64_Shdr section;
        const auto at = static_cast<int>(header.e_shoff + i * sizeof(Elf64_Shdr));
        std::memcpy(&section, broken.constData() + at, sizeof section);
        if (section.sh_type == SHT_STRTAB) {
            section.sh_offset = static_cast<Elf64_Off>(broken.size()) - 4;
            std::memcpy(broken.data() + at, &section, sizeof section);
        }
    }
    EXPECT_EQ(moduleFileProblem(broken), "the library has no ModuleEntryPoint");
}

} // namespace
