/*
 * Checks how the communication settings are loaded from and saved to the SETUP section of the
 * settings store under kKeyCommSettings. Put and Stored write and read one raw text. A case can
 * therefore plant any text, run Load_baud, and then inspect both the Comm member that was filled
 * and whether the store was rewritten. A table of LoadCase rows probes each value's accepted
 * edges, texts out of range and texts that cannot be read as numbers. Separate tests cover a
 * missing section, a save followed by a load, and the clamping of both delays on save.
 */
#include "link/comm_settings.h"
#include "model/settings_store.h"
#include "model/state.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <QSettings>

using namespace voradi;

namespace {

// A fresh store on the communications key is made on each call. Stored returns "<missing>" for an
// absent key, so a value that was never written shows up plainly in a failure.
SettingsStore Store() {
    return SettingsStore(QString::fromLatin1(kKeyCommSettings));
}

void Put(const char* name, const char* text) {
    Store().WriteString(QStringLiteral("SETUP/") + QLatin1String(name), QString::fromLatin1(text));
}

QString Stored(const char* name) {
    return Store().ReadString(QStringLiteral("SETUP/") + QLatin1String(name), QStringLiteral("<missing>"));
}

// Every test starts from the global defaults, and the settings member lives exactly as long as the
// test.
class CommSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { SetGlobalDefaults(); }
    test::TempSettings settings;
};

} // namespace

// With nothing stored, every member gets its start value whatever it held before. For example, a
// ResponseDelay of 99, although in range, becomes 25, and a BaudRateIndex of 0 becomes 3.
TEST_F(CommSettingsTest, MissingSectionLoadsTheStartSettings) {
    // Values in memory that the load must replace.
    Comm.ResponseDelay = 99;
    Comm.PortIndex = 5;
    Comm.StopBits = 1;
    Comm.BaudRateIndex = 0;
    Comm.StationAddress = 9;
    Comm.ConnectionType = 2;
    Comm.ConnectionMedium = 3;
    Comm.EchoBack = 1;
    Comm.UsbConverter = 1;
    // Load_baud reports success even when the section does not exist.
    ASSERT_TRUE(Load_baud());
    EXPECT_EQ(Comm.ResponseDelay, 25);
    EXPECT_EQ(Comm.TransmissionDelay, 0);
    EXPECT_EQ(Comm.PortIndex, 0);
    EXPECT_EQ(Comm.ParityIndex, 0);
    EXPECT_EQ(Comm.StopBits, 2);
    EXPECT_EQ(Comm.DataBits, 8);
    EXPECT_EQ(Comm.BaudRateIndex, 3);
    EXPECT_EQ(Comm.StationAddress, 1);
    EXPECT_EQ(Comm.ConnectionType, 0);
    EXPECT_EQ(Comm.ConnectionMedium, 0);
    EXPECT_EQ(Comm.EchoBack, 0);
    EXPECT_EQ(Comm.UsbConverter, 0);
    EXPECT_TRUE(Comm.PortName.isEmpty());
}

// One stored text for one value: what the member holds after the load (from a previous value of
// 'previous'), and what the store holds afterwards when the load rewrites it.
struct LoadCase {
    const char* name;
    const char* text;
    int previous;
    int expected;
    const char* rewritten; // nullptr: left as stored
};

// The test is parameterised over LoadCase; through CommSettingsTest, each row starts from the
// global defaults.
class CommSettingsLoadTable : public CommSettingsTest, public ::testing::WithParamInterface<LoadCase> {};

// Read maps a stored key name to the Comm member it loads into. -1000 is returned for an unknown
// name, so a misspelt row fails its comparison.
static int Read(const char* name) {
    const std::string n(name);
    if (n == "RESPONSE_DELAY") return Comm.ResponseDelay;
    if (n == "TRANSMISSION_DELAY") return Comm.TransmissionDelay;
    if (n == "MEDIUM") return Comm.ConnectionMedium;
    if (n == "TYPE") return Comm.ConnectionType;
    if (n == "PORT") return Comm.PortIndex;
    if (n == "PARITY") return Comm.ParityIndex;
    if (n == "STOPBITS") return Comm.StopBits;
    if (n == "DATABITS") return Comm.DataBits;
    if (n == "BAUDRATE") return Comm.BaudRateIndex;
    if (n == "ADDRESS") return Comm.StationAddress;
    if (n == "ECHOBACK") return Comm.EchoBack;
    if (n == "USB") return Comm.UsbConverter;
    return -1000;
}

// Write gives that member the row's previous value; integer members take it through a uint16_t
// cast, the two flags through a uint8_t cast.
static void Write(const char* name, int value) {
    const std::string n(name);
    const auto u = static_cast<uint16_t>(value);
    if (n == "RESPONSE_DELAY")
        Comm.ResponseDelay = value;
    else if (n == "TRANSMISSION_DELAY")
        Comm.TransmissionDelay = value;
    else if (n == "MEDIUM")
        Comm.ConnectionMedium = u;
    else if (n == "TYPE")
        Comm.ConnectionType = u;
    else if (n == "PORT")
        Comm.PortIndex = u;
    else if (n == "PARITY")
        Comm.ParityIndex = u;
    else if (n == "STOPBITS")
        Comm.StopBits = u;
    else if (n == "DATABITS")
        Comm.DataBits = u;
    else if (n == "BAUDRATE")
        Comm.BaudRateIndex = u;
    else if (n == "ADDRESS")
        Comm.StationAddress = u;
    else if (n == "ECHOBACK")
        Comm.EchoBack = static_cast<uint8_t>(value);
    else if (n == "USB")
        Comm.UsbConverter = static_cast<uint8_t>(value);
}

TEST_P(CommSettingsLoadTable, LoadsOneValue) {
    const LoadCase& c = GetParam();
    // The previous value is written to memory before the text is stored and loaded, so a row can
    // tell a kept previous value apart from the fallback.
    Write(c.name, c.previous);
    Put(c.name, c.text);
    Load_baud();
    EXPECT_EQ(Read(c.name), c.expected) << c.name << " = \"" << c.text << "\"";
    // When rewritten is nullptr, the store must still hold the planted text unchanged after the
    // load.
    EXPECT_EQ(Stored(c.name), QString::fromLatin1(c.rewritten ? c.rewritten : c.text)) << c.name;
}

// The rows pin the edges. The response delay accepts 5 and 2000 but not 4 or 3000. The
// transmission delay accepts 100 but not 101 or -1. The address accepts 31 but not 0 or 32, and "
// 7 " loads as 7. BAUDRATE "19200" is a rate rather than an index, so the previous index 2 stays.
INSTANTIATE_TEST_SUITE_P(
    Values, CommSettingsLoadTable,
    ::testing::Values(
        // Delays: in range taken; outside reset (10 / 0) and rewritten (25 / 0); unreadable text
        // gives the fallback.
        LoadCase{"RESPONSE_DELAY", "2000", 7, 2000, nullptr}, LoadCase{"RESPONSE_DELAY", "5", 7, 5, nullptr},
        LoadCase{"RESPONSE_DELAY", "3000", 7, 10, "25"}, LoadCase{"RESPONSE_DELAY", "4", 7, 10, "25"},
        LoadCase{"RESPONSE_DELAY", "fast", 7, 25, nullptr},
        LoadCase{"TRANSMISSION_DELAY", "100", 7, 100, nullptr},
        LoadCase{"TRANSMISSION_DELAY", "101", 7, 0, "0"}, LoadCase{"TRANSMISSION_DELAY", "-1", 7, 0, "0"},
        // Other numbers: outside the range the previous value stays; unreadable gives the fallback.
        LoadCase{"MEDIUM", "3", 1, 3, nullptr}, LoadCase{"MEDIUM", "4", 1, 1, nullptr},
        LoadCase{"MEDIUM", "radio", 1, 0, nullptr}, LoadCase{"TYPE", "2", 1, 2, nullptr},
        LoadCase{"TYPE", "3", 1, 1, nullptr}, LoadCase{"PORT", "7", 1, 7, nullptr},
        LoadCase{"PORT", "8", 1, 1, nullptr}, LoadCase{"PARITY", "2", 0, 2, nullptr},
        LoadCase{"PARITY", "3", 1, 1, nullptr}, LoadCase{"STOPBITS", "1", 2, 1, nullptr},
        LoadCase{"STOPBITS", "0", 1, 1, nullptr}, LoadCase{"STOPBITS", "3", 1, 1, nullptr},
        LoadCase{"DATABITS", "7", 8, 7, nullptr}, LoadCase{"DATABITS", "9", 7, 7, nullptr},
        LoadCase{"DATABITS", "eight", 7, 8, nullptr},
        // Baud rate: read with fallback 1, then again with fallback 3.
        LoadCase{"BAUDRATE", "0", 3, 0, nullptr}, LoadCase{"BAUDRATE", "4", 1, 1, nullptr},
        LoadCase{"BAUDRATE", "-1", 2, 2, nullptr}, LoadCase{"BAUDRATE", "19200", 2, 2, nullptr},
        LoadCase{"BAUDRATE", "fast", 0, 3, nullptr}, LoadCase{"ADDRESS", "31", 1, 31, nullptr},
        LoadCase{"ADDRESS", "0", 5, 5, nullptr}, LoadCase{"ADDRESS", "32", 5, 5, nullptr},
        LoadCase{"ADDRESS", " 7 ", 5, 7, nullptr},
        // Booleans: true exactly when the text begins with "1".
        LoadCase{"ECHOBACK", "1", 0, 1, nullptr}, LoadCase{"ECHOBACK", "10", 0, 1, nullptr},
        LoadCase{"ECHOBACK", "0", 1, 0, nullptr}, LoadCase{"ECHOBACK", "true", 1, 0, nullptr},
        LoadCase{"USB", "1", 0, 1, nullptr}, LoadCase{"USB", "yes", 1, 0, nullptr}));

// Round trip: every member gets a value other than its default, is saved as text, and must come
// back unchanged after the defaults are restored and the settings loaded again.
TEST_F(CommSettingsTest, SaveWritesTextAndLoadReadsItBack) {
    Comm.ResponseDelay = 40;
    Comm.TransmissionDelay = 3;
    Comm.ConnectionMedium = 2;
    Comm.ConnectionType = 2;
    Comm.PortIndex = 4;
    Comm.PortName = QStringLiteral("/dev/ttyUSB0");
    Comm.ParityIndex = 1;
    Comm.StopBits = 1;
    Comm.DataBits = 7;
    Comm.BaudRateIndex = 2;
    Comm.StationAddress = 17;
    Comm.EchoBack = 1;
    Comm.UsbConverter = 0;
    ASSERT_TRUE(Save_baud());

    // Numbers as decimal text, booleans as "1"/"0", all in the SETUP section of the key.
    QSettings ini(SettingsStore::FileName(), QSettings::IniFormat);
    const QString key = QString::fromLatin1(kKeyCommSettings) + QStringLiteral("/SETUP/");
    EXPECT_EQ(ini.value(key + QStringLiteral("RESPONSE_DELAY")).toString(), QStringLiteral("40"));
    EXPECT_EQ(ini.value(key + QStringLiteral("ECHOBACK")).toString(), QStringLiteral("1"));
    EXPECT_EQ(ini.value(key + QStringLiteral("USB")).toString(), QStringLiteral("0"));
    EXPECT_EQ(ini.value(key + QStringLiteral("PORTNAME")).toString(), QStringLiteral("/dev/ttyUSB0"));

    // The copy is taken before SetGlobalDefaults, so each member must come back from the file and
    // not from memory.
    const CommSettings saved = Comm;
    SetGlobalDefaults();
    Load_baud();
    EXPECT_EQ(Comm.ResponseDelay, saved.ResponseDelay);
    EXPECT_EQ(Comm.TransmissionDelay, saved.TransmissionDelay);
    EXPECT_EQ(Comm.ConnectionMedium, saved.ConnectionMedium);
    EXPECT_EQ(Comm.ConnectionType, saved.ConnectionType);
    EXPECT_EQ(Comm.PortIndex, saved.PortIndex);
    EXPECT_EQ(Comm.PortName, saved.PortName);
    EXPECT_EQ(Comm.ParityIndex, saved.ParityIndex);
    EXPECT_EQ(Comm.StopBits, saved.StopBits);
    EXPECT_EQ(Comm.DataBits, saved.DataBits);
    EXPECT_EQ(Comm.BaudRateIndex, saved.BaudRateIndex);
    EXPECT_EQ(Comm.StationAddress, saved.StationAddress);
    EXPECT_EQ(Comm.EchoBack, saved.EchoBack);
    EXPECT_EQ(Comm.UsbConverter, saved.UsbConverter);
}

// Save clamps the values in memory too. A ResponseDelay of 4 becomes 10 and a TransmissionDelay of
// 101 becomes 0, the same values the load resets to, and these clamped numbers are what gets
// stored.
TEST_F(CommSettingsTest, SavePutsDelaysBackIntoTheirRanges) {
    Comm.ResponseDelay = 4;
    Comm.TransmissionDelay = 101;
    Save_baud();
    EXPECT_EQ(Comm.ResponseDelay, 10);
    EXPECT_EQ(Comm.TransmissionDelay, 0);
    EXPECT_EQ(Stored("RESPONSE_DELAY"), QStringLiteral("10"));
    EXPECT_EQ(Stored("TRANSMISSION_DELAY"), QStringLiteral("0"));
}
