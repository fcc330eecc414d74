/*
 * Checks which links may be opened and what reaches the program that opens them. The static checks
 * of IBrowserService are tested with tables, and the simulated service records what it accepted.
 * For the real service, the SystemBrowserTest fixture writes a small shell script that acts as the
 * opener and notes its arguments in a file. Tests wait for the openers before they read that file,
 * or before they conclude that it was never written.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "platform/browser/IBrowserService.h"
#include "platform/browser/SimulatedBrowserService.h"
#include "platform/browser/SystemBrowserService.h"
#include "tests/support/ScratchFolder.h"

using Platform::IBrowserService;
using Platform::SimulatedBrowserService;
using Platform::SystemBrowserService;

namespace {

// Binary mode keeps the bytes as they are, so the text can be compared exactly. A missing file
// reads as an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The captured log is shared by the process, so a caller that expects an exact count clears it
// beforehand.
size_t CountLogged(Engine::LogLevel level, const std::string& text) {
    size_t n = 0;
    for (const auto& line : Engine::Log::Captured())
        if (line.level == level && line.text.find(text) != std::string::npos) ++n;
    return n;
}

TEST(BrowserAddressTest, OnlyHttpAndHttpsAddressesWithAHostPass) {
    const std::pair<const char*, bool> cases[] = {
        {"https://popboard.example/privacy", true},
        {"http://popboard.example", true},
        {"HTTPS://Popboard.Example/Privacy?lang=de#top", true},
        {"https://a", true},
        {"", false},
        {"https://", false},
        {"http:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://popboard.example", false},
        {"--help", false},
        {"-https://popboard.example", false},
        {"https//popboard.example", false},
        {" https://popboard.example", false},
        {"https://popboard.example/a b", false},
        {"https://popboard.example/\nrm", false},
        {"https://popboard.example/\x7f", false},
    };
    for (const auto& [url, expected] : cases) EXPECT_EQ(IBrowserService::IsWebAddress(url), expected) << '"' << url << '"';
}

TEST(BrowserServiceTest, TheSimulatedServiceIsTheDefaultAndRecordsOnlyWebAddresses) {
    // The cast to a reference throws std::bad_cast if the default is some other service, which
    // fails the test at once. The default instance lives on between tests, so its record is
    // cleared first.
    SimulatedBrowserService& fallback = dynamic_cast<SimulatedBrowserService&>(IBrowserService::Current());
    fallback.Clear();
    SimulatedBrowserService installed;
    IBrowserService::Install(&installed);
    EXPECT_EQ(&IBrowserService::Current(), &installed);
    Engine::Log::ClearCaptured();
    EXPECT_TRUE(IBrowserService::Current().OpenURL("https://popboard.example/privacy"));
    EXPECT_FALSE(IBrowserService::Current().OpenURL("javascript:alert(1)"));
    EXPECT_EQ(installed.OpenedURLs(), std::vector<std::string>{"https://popboard.example/privacy"});
    EXPECT_EQ(CountLogged(Engine::LogLevel::Warning, "javascript:alert(1)"), 1u);
    // Passing null brings the default back. This has to happen before the local service is
    // destroyed, because Current() refers to it directly.
    IBrowserService::Install(nullptr);
    EXPECT_EQ(&IBrowserService::Current(), &fallback);
    EXPECT_TRUE(fallback.OpenedURLs().empty());
}

// An opener that writes how many arguments it got and each of them on its own line.
class SystemBrowserTest : public ::testing::Test {
protected:
    // The members below are initialised before this body runs, in the order of their declaration.
    // The folder must stay first, since both paths are made from it.
    SystemBrowserTest() {
        std::ofstream script(opener);
        script << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" << record << "'\n";
        // Closing flushes the script and releases the file for writing, so that it is complete and
        // can be executed. The mode set next gives it the execute bit.
        script.close();
        ::chmod(opener.c_str(), 0700);
        Engine::Log::ClearCaptured();
    }
    Tests::ScratchFolder folder{"browser"};
    const std::string opener = folder.File("opener.sh");
    const std::string record = folder.File("record.txt");
};

TEST_F(SystemBrowserTest, TheAddressReachesTheOpenerAsOneArgumentAndIsNeverRunByAShell) {
    const std::string marker = folder.File("ran");
    // A shell that evaluated this text would run touch and create the marker file. ${IFS} takes
    // the place of a space, because an address with a real space would already be refused and
    // never reach the opener.
    const std::string url = "https://popboard.example/?q=$(touch${IFS}" + marker + ")&a=`touch${IFS}" + marker + "`;x='1'|y";
    SystemBrowserService browser(opener);
    EXPECT_TRUE(browser.OpenURL(url));
    // The opener runs as a separate process. Waiting for it makes sure the record is fully written
    // before it is read.
    EXPECT_EQ(browser.WaitForOpeners(), 1);
    // The leading 1 is the argument count, so the address was neither split nor joined with
    // anything else.
    EXPECT_EQ(ReadFile(record), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(SystemBrowserTest, ARefusedAddressStartsNothing) {
    SystemBrowserService browser(opener);
    EXPECT_FALSE(browser.OpenURL("file:///etc/passwd"));
    EXPECT_EQ(browser.WaitForOpeners(), 0);
    EXPECT_FALSE(std::filesystem::exists(record));
}

TEST_F(SystemBrowserTest, AMissingOpenerIsReportedOnceAndAnswersFalse) {
    SystemBrowserService browser(folder.File("no-such-opener"));
    EXPECT_FALSE(browser.OpenURL("https://popboard.example/privacy"));
    // Starting the program fails within OpenURL itself, so the caller gets false and one error in
    // the log, and no process is left to wait for.
    EXPECT_EQ(CountLogged(Engine::LogLevel::Error, "no-such-opener"), 1u);
    EXPECT_EQ(browser.WaitForOpeners(), 0);
}

TEST(BrowserAddressTest, OnlyPlainFileNamesNameShippedDocuments) {
    // Letters, digits, dots, dashes and underscores are accepted. A name must not begin with a dot
    // or dash or contain two dots in a row, and slashes, colons, percent signs and white space are
    // refused.
    const std::pair<const char*, bool> cases[] = {
        {"privacy.html", true},   {"Privacy_Policy-2.txt", true}, {"", false},          {"../privacy.html", false},
        {"docs/privacy.html", false}, {"/etc/passwd", false},     {".hidden", false},   {"-rf", false},
        {"a..b", false},          {"privacy html", false},        {"privacy.html\n", false}, {"file:privacy.html", false},
        {"%2e%2e", false},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(IBrowserService::IsDocumentName(name), expected) << '"' << name << '"';
}

TEST(BrowserAddressTest, FileAddressesAreEncodedSoTheyStayOneHarmlessArgument) {
    EXPECT_EQ(SystemBrowserService::FileAddress("/opt/Pop Board/content/privacy.html"), "file:///opt/Pop%20Board/content/privacy.html");
    // Slashes stay as they are and the marks are written as % with two hex digits: $ is 24, the
    // line break is 0A, and % itself becomes %25.
    EXPECT_EQ(SystemBrowserService::FileAddress("/a/$(x);`y`'\n#?%"), "file:///a/%24%28x%29%3B%60y%60%27%0A%23%3F%25");
}

TEST_F(SystemBrowserTest, AShippedDocumentOpensAsTheFileAddressOfItsRealPathInTheFolder) {
    // The space in the folder name makes the encoding matter, as it has to arrive as %20.
    const std::string documents = folder.File("content dir");
    std::filesystem::create_directories(documents);
    std::ofstream(documents + "/privacy.html") << "<p>policy</p>";
    // The service resolves links before it builds the address, so the expected path is resolved
    // too. The scratch folder may itself lie behind a link.
    const std::string real = std::filesystem::canonical(documents + "/privacy.html").string();
    SystemBrowserService browser(opener, documents);
    EXPECT_TRUE(browser.OpenDocument("privacy.html"));
    EXPECT_EQ(browser.WaitForOpeners(), 1);
    EXPECT_EQ(ReadFile(record), "1\n" + SystemBrowserService::FileAddress(real) + "\n");
}

TEST_F(SystemBrowserTest, DocumentsOutsideTheFolderOrNotThereOpenNothing) {
    const std::string documents = folder.File("content");
    std::filesystem::create_directories(documents);
    std::ofstream(folder.File("secret.html")) << "secret";
    std::filesystem::create_symlink(folder.File("secret.html"), documents + "/escape.html");
    std::filesystem::create_directories(documents + "/folder.html");
    SystemBrowserService browser(opener, documents);
    // Four different reasons to refuse: a link inside the folder that leads out of it, a name with
    // no file, a directory with a file-like name, and a path that the name check rejects.
    for (const char* name : {"escape.html", "missing.html", "folder.html", "../secret.html"}) EXPECT_FALSE(browser.OpenDocument(name)) << name;
    // Without a documents folder even a well-formed name opens nothing.
    SystemBrowserService noFolder(opener);
    EXPECT_FALSE(noFolder.OpenDocument("privacy.html"));
    EXPECT_EQ(browser.WaitForOpeners() + noFolder.WaitForOpeners(), 0);
    EXPECT_FALSE(std::filesystem::exists(record));
}

TEST(BrowserServiceTest, ALinkIsAWebAddressOrAShippedDocument) {
    SimulatedBrowserService browser;
    EXPECT_TRUE(browser.OpenLink("https://popboard.example/help"));
    EXPECT_TRUE(browser.OpenLink("privacy.html"));
    EXPECT_FALSE(browser.OpenLink("javascript:alert(1)"));
    EXPECT_FALSE(browser.OpenLink("file:///etc/passwd"));
    // Addresses and documents are recorded in separate lists, and the two refused links appear in
    // neither. The document is accepted although this service was given no folder.
    EXPECT_EQ(browser.OpenedURLs(), std::vector<std::string>{"https://popboard.example/help"});
    EXPECT_EQ(browser.OpenedDocuments(), std::vector<std::string>{"privacy.html"});
}

}  // namespace
