/*
 * Covers the update version comparison and the update information file, the document name rules
 * and opening the manual, web links and help topics, the parameter search command, the first-start
 * settings, the init variants and the default class. The fixture swaps in a recording URL opener
 * and resets Hooks() and the globals before and after each test. Each test installs only the hooks
 * it needs, so a missing hook takes the not-available path. TempSettings keeps the settings
 * written by a test separate, and Store() reads them back.
 */
#include "model/data_model.h"
#include "model/settings_store.h"
#include "model/state.h"
#include "shell/first_start.h"
#include "shell/help_documents.h"
#include "shell/help_messages.h"
#include "shell/main_frame.h"
#include "shell/parameter_search.h"
#include "shell/program_options.h"
#include "shell/shell_hooks.h"
#include "shell/shell_messages.h"
#include "shell/update_check.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace voradi;

namespace {

class HelpAndSearch : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureApplication();
        SetGlobalDefaults();
        Hooks() = ShellHooks{};
        savedOpener = ExternalUrlOpener();
        // Records every URL asked for and returns openerWorks, so a test can act as a desktop that
        // has no viewer.
        ExternalUrlOpener() = [this](const QUrl& url) {
            opened << url;
            return openerWorks;
        };
    }
    void TearDown() override {
        // Puts back the opener that was saved, so later tests do not keep recording.
        ExternalUrlOpener() = savedOpener;
        Hooks() = ShellHooks{};
        SetGlobalDefaults();
    }
    SettingsStore Store() { return SettingsStore(QLatin1String(kKeySetup)); }

    test::TempSettings settings;
    std::function<bool(const QUrl&)> savedOpener;
    QList<QUrl> opened;
    bool openerWorks = true;
};

// Does a linear search of Model.ParameterTable for group and number, skipping empty entries, and
// returns nullptr when nothing matches.
const ParameterEntry* Find(char group, int number) {
    for (int i = 0; i < Model.ParameterCount; ++i) {
        const ParameterEntry* e = Model.ParameterTable[i].get();
        if (e && e->GroupLetter == group && e->Number == number) return e;
    }
    return nullptr;
}

} // namespace

// CompareVersions compares part by part as numbers and gives -1, 0 or 1. It gives nullopt when
// either side has an empty, non-digit, signed or overlong part.
TEST(UpdateVersions, ComparisonTable) {
    struct Case {
        const char* a;
        const char* b;
        std::optional<int> order;
    } cases[] = {
        {"1.22.00", "1.22.00", 0},
        {"1.22", "1.22.00", 0}, // missing parts count as 0
        {"1.23.00", "1.22.00", 1},
        {"1.22.01", "1.22.00", 1},
        {"1.3", "1.22", -1}, // numbers, not text: 3 < 22
        {"2", "1.99.99", 1},
        {"01.22.00", "1.22", 0},     // leading zeros
        {" 1.22.00 ", "1.22.00", 0}, // blanks around
        {"1.22.0a", "1.22.00", std::nullopt},
        {"1..22", "1.22", std::nullopt},
        {"", "1.22", std::nullopt},
        {"v1.23", "1.22", std::nullopt},
        {"1.-2", "1.22", std::nullopt},
        {"99999999999999", "1", std::nullopt}, // too long a part
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareVersions(QLatin1String(c.a), QLatin1String(c.b)), c.order) << c.a << " vs " << c.b;
}

// The file holds key=value lines with # comments and either line ending, and unknown keys are
// ignored. It needs exactly one valid version and one https page.
TEST(UpdateVersions, InformationFile) {
    auto info =
        ParseUpdateInfo("# VO Radi\r\nversion = 1.23.00\r\npage=https://example.org/dl\r\nnote=ignored\r\n");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->version, QStringLiteral("1.23.00"));
    EXPECT_EQ(info->page, QUrl(QStringLiteral("https://example.org/dl")));
    for (const char* bad : {"version=1.23.00\n",                                 // no page
                            "page=https://example.org/\n",                       // no version
                            "version=1.23.00\npage=http://example.org/\n",       // plain http page
                            "version=1.23.00\npage=file:///usr/bin/sh\n",        // not a web page
                            "version=new\npage=https://example.org/\n",          // not a version
                            "version=1.23\nversion=1.24\npage=https://x.org/\n", // twice
                            "<html>not found</html>\n"})
        EXPECT_FALSE(ParseUpdateInfo(bad)) << bad;
    // Valid content followed by kUpdateInfoMaxBytes filler characters goes over the size limit and
    // is rejected.
    EXPECT_FALSE(
        ParseUpdateInfo("version=1.23\npage=https://x.org/\n" + QByteArray(kUpdateInfoMaxBytes, '#')));
}

// Allowed names are bare file names ending in .pdf in any case. Path parts, drive prefixes, double
// dots, a leading dot, an empty stem and control characters are refused.
TEST_F(HelpAndSearch, DocumentNameRules) {
    struct Case {
        const char* name;
        bool allowed;
    } cases[] = {
        {"5146VER.PDF", true},
        {"manual.pdf", true},
        {"My Manual 2.Pdf", true},
        {"", false},
        {".pdf", false},
        {"../5146VER.PDF", false},
        {"doc/5146VER.PDF", false},
        {"doc\\5146VER.PDF", false},
        {"/etc/passwd.pdf", false},
        {"C:5146VER.PDF", false},
        {"5146VER.PDF.exe", false},
        {"5146VER", false},
        {"a..b.pdf", false},
        {".hidden.pdf", false},
        {"line\nbreak.pdf", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsAllowedDocumentName(QString::fromLatin1(c.name)), c.allowed) << c.name;
}

// Four cases: no file, a file present, an opener that fails, and a name that climbs out of the
// folder.
TEST_F(HelpAndSearch, OpeningTheManual) {
    Folders.ProgramFolder = settings.Dir();
    Folders.ManualFileName = QStringLiteral("5146VER.PDF");
    {
        test::ScriptedUi ui;
        ui.Expect(QLatin1String(msg::kPdfNotFound));
        OpenManual();
        EXPECT_TRUE(opened.isEmpty());
    }
    QFile pdf(settings.Path(QStringLiteral("5146VER.PDF")));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.close();
    {
        test::ScriptedUi ui;
        OpenManual();
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened[0], QUrl::fromLocalFile(settings.Path(QStringLiteral("5146VER.PDF"))));
        // A successful open logs kPdfOpened followed by the full path.
        EXPECT_EQ(test::LogTexts().last(),
                  QLatin1String(msg::kPdfOpened) + settings.Path(QStringLiteral("5146VER.PDF")));
    }
    {
        // The desktop has no viewer for it: told so, nothing logged.
        openerWorks = false;
        // The count is taken first, so an unchanged size proves that no line was logged.
        const qsizetype lines = test::LogTexts().size();
        test::ScriptedUi ui;
        ui.Expect(QLatin1String(msg::kNoPdfViewer));
        OpenManual();
        EXPECT_EQ(test::LogTexts().size(), lines);
    }
    {
        // A name from the settings that leaves the folder is refused, even when the file exists.
        opened.clear();
        // This name leads back to the same file through "..", yet the name rule refuses it before
        // any lookup.
        Folders.ManualFileName =
            QStringLiteral("../") + QFileInfo(settings.Dir()).fileName() + QStringLiteral("/5146VER.PDF");
        test::ScriptedUi ui;
        ui.Expect(QLatin1String(msg::kDocumentNameRefused) + Folders.ManualFileName);
        OpenManual();
        EXPECT_TRUE(opened.isEmpty());
    }
}

TEST_F(HelpAndSearch, WebLinksAndHelpTopics) {
    {
        test::ScriptedUi ui;
        OpenWebLink(QStringLiteral("https://example.org/voradi/"));
        // Anything but an https address is refused with that reason; no address at all says so.
        for (const char* address : {"http://example.org/", "file:///bin/sh", "https://", "mailto:a@b.org"}) {
            ui.Expect(QLatin1String(msg::kLinkNotSecure) + QLatin1String(address));
            OpenWebLink(QLatin1String(address));
        }
        ui.Expect(QLatin1String(msg::kNoLinkTarget));
        OpenWebLink(QString());
        // Of all the addresses tried, only the first reached the opener.
        EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/voradi/"))});
    }
    // A topic becomes qrc:/help/<topic>.htm. Path tokens or an empty topic give an empty URL.
    EXPECT_EQ(HelpTopicUrl(QStringLiteral("Keypad")), QUrl(QStringLiteral("qrc:/help/Keypad.htm")));
    EXPECT_TRUE(HelpTopicUrl(QStringLiteral("../secret")).isEmpty());
    EXPECT_TRUE(HelpTopicUrl(QString()).isEmpty());
    QStringList topics;
    Hooks().showHelp = [&](const QString& t) { topics << t; };
    GetHelp(QStringLiteral("StatusandDiagnosticsPanel"));
    EXPECT_EQ(topics, QStringList{QStringLiteral("StatusandDiagnosticsPanel")});
    // Without a showHelp hook, GetHelp shows kNotAvailableYet.
    Hooks().showHelp = nullptr;
    test::ScriptedUi ui;
    ui.Expect(QLatin1String(msg::kNotAvailableYet));
    GetHelp(QStringLiteral("contents"));
}

TEST_F(HelpAndSearch, SearchCommand) {
    QStringList overviews;
    QString typed;
    bool start = true;
    // Stands in for the search dialog: it checks that SearchAccepted is 0 when the dialog opens,
    // then accepts the typed text or closes.
    Hooks().showSearchDialog = [&] {
        EXPECT_EQ(Link.SearchAccepted, 0);
        if (start)
            AcceptSearch(typed);
        else
            CloseSearch();
    };
    Hooks().showParametersForKeyword = [&](const QString& k) { overviews << k; };
    Folders.LastSearchText = QStringLiteral("Motor");
    const qsizetype lines = test::LogTexts().size();
    {
        // Close after typing: no log line, no overview, the old text stays.
        start = false;
        test::ScriptedUi ui;
        SearchCommand();
        EXPECT_EQ(Folders.LastSearchText, QStringLiteral("Motor"));
        EXPECT_TRUE(overviews.isEmpty());
        EXPECT_EQ(test::LogTexts().size(), lines);
    }
    {
        // Enter with an empty box searches for the empty text.
        start = true;
        typed = QString();
        SearchCommand();
        EXPECT_EQ(overviews, QStringList{QString()});
        EXPECT_EQ(test::LogTexts().last(), QStringLiteral("Parameter Search for \"\""));
    }
    {
        typed = QStringLiteral("Acceleration+Torque");
        SearchCommand();
        EXPECT_EQ(overviews.last(), typed);
        EXPECT_EQ(Link.OverviewKeyword, typed);
        EXPECT_EQ(Link.OverviewMode, 9);
        EXPECT_EQ(Folders.LastSearchText, typed);
        EXPECT_EQ(test::LogTexts().last(), QStringLiteral("Parameter Search for \"Acceleration+Torque\""));
    }
    {
        // While a drive operation runs the search is logged but no overview is built.
        Link.CommBusy = 1;
        typed = QStringLiteral("PID");
        SearchCommand();
        // Still two overviews, from the empty search and from Acceleration+Torque, although
        // OverviewKeyword was updated.
        EXPECT_EQ(overviews.size(), 2);
        EXPECT_EQ(Link.OverviewKeyword, QStringLiteral("PID"));
        Link.CommBusy = 0;
    }
    {
        // Without the overview in this build the user is told.
        Hooks().showParametersForKeyword = nullptr;
        test::ScriptedUi ui;
        ui.Expect(QLatin1String(msg::kNotAvailableYet));
        SearchCommand();
    }
    // The suggestion list starts with "%" and ends with "V/f".
    EXPECT_EQ(kSearchSuggestions.front(), std::string_view("%"));
    EXPECT_EQ(kSearchSuggestions.back(), std::string_view("V/f"));
}

TEST_F(HelpAndSearch, FirstStartSettings) {
    // StartUsingProgram stores the first-start value as false and sets DefaultClassMode to 1.
    StartUsingProgram();
    EXPECT_FALSE(Store().ReadBool(QLatin1String(kFirstStartValue), true));
    EXPECT_EQ(Link.DefaultClassMode, 1);

    StoreShowWelcome(false);
    // The welcome choice is stored as the text "0" under PRG/L4.
    EXPECT_EQ(Store().ReadString(QStringLiteral("PRG/L4")), QStringLiteral("0"));
}

// Each row gives class mode, fifty, option and motor50Hz and the variant expected. -1 comes back
// for options that have no variant.
TEST_F(HelpAndSearch, InitializeVariants) {
    struct Case {
        uint16_t classMode;
        bool fifty;
        int option;
        bool motor50Hz;
        int32_t variant;
    } cases[] = {
        {1, true, 1, false, 0},   {1, false, 1, true, 1},  {0, false, 1, true, 9},  {0, false, 2, true, 10},
        {0, false, 3, true, 11},  {0, false, 4, true, 12}, {0, false, 1, false, 7}, {0, false, 2, false, 8},
        {0, false, 3, false, -1}, {0, false, 0, true, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InitVariantFor(c.classMode, c.fifty, c.option, c.motor50Hz), c.variant)
            << c.classMode << " " << c.option << " " << c.motor50Hz;
}

TEST_F(HelpAndSearch, DefaultClassTakesEffectAtOnce) {
    InitializeDataModel();
    Project.DriveTypeCode = 40; // a 440 V drive
    // The rebuild for code 40 gives parameter C2 a default of 60.
    RebuildDataModel(true);
    ASSERT_TRUE(Find('C', 2));
    EXPECT_EQ(Find('C', 2)->DefaultValue, 60);
    int statusUpdates = 0;
    Hooks().updateStatusBar = [&] { ++statusUpdates; };
    // Accepting true stores "1" under PRG/L24 and sets Motor50Hz. It rebuilds the defaults, C1 to
    // 440 and C2 to 50, sets the current control mode's value too, and updates the status bar
    // once.
    AcceptDefaultClass(true);
    EXPECT_EQ(Store().ReadString(QStringLiteral("PRG/L24")), QStringLiteral("1"));
    EXPECT_EQ(Options.Motor50Hz, 1);
    EXPECT_EQ(Find('C', 1)->DefaultValue, 440);
    EXPECT_EQ(Find('C', 2)->DefaultValue, 50);
    EXPECT_EQ(Find('C', 2)->ModeValues[Project.ControlModeIndex], 50); // program memory follows
    EXPECT_EQ(statusUpdates, 1);
    AcceptDefaultClass(true); // unchanged: nothing rebuilt
    EXPECT_EQ(statusUpdates, 1);
    // Going back to false restores C2's default of 60 and stores "0".
    AcceptDefaultClass(false);
    EXPECT_EQ(Find('C', 2)->DefaultValue, 60);
    EXPECT_EQ(Store().ReadString(QStringLiteral("PRG/L24")), QStringLiteral("0"));
}

// The first-start mark is written only when the welcome dialog hook exists, while the update
// choice is stored as soon as its hook exists.
TEST_F(HelpAndSearch, FirstStartMarksOnlyWithTheirDialogs) {
    Link.FirstStart = 1;
    Options.UpdateCheckEnabled = 1;
    // Neither dialog exists: nothing is written, the next start is still a first start.
    EXPECT_TRUE(RunWelcomePath());
    EXPECT_FALSE(Store().Contains(QLatin1String(kFirstStartValue)));
    EXPECT_FALSE(Store().Contains(QStringLiteral("PRG/L50")));
    // Only the update choice: its setting is stored, the first-start mark is not.
    Hooks().chooseAutoUpdates = [] { return false; };
    EXPECT_FALSE(RunWelcomePath());
    EXPECT_EQ(Store().ReadString(QStringLiteral("PRG/L50")), QStringLiteral("0"));
    EXPECT_FALSE(Store().Contains(QLatin1String(kFirstStartValue)));
    Hooks().showWelcome = [this] {
        // Inside the welcome dialog the mark is still absent; it is written as "0" only after the
        // dialog returns.
        EXPECT_FALSE(Store().Contains(QLatin1String(kFirstStartValue))); // cleared once it was shown
        return 0;
    };
    RunWelcomePath();
    EXPECT_EQ(Store().ReadString(QLatin1String(kFirstStartValue)), QStringLiteral("0"));
}
