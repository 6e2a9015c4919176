/*
 * Builds the texts of the status panels from the shared link, communication, project and option
 * state; each panel text begins with a space.
 */
#include "shell/status_texts.h"

#include "model/builtin_lists.h"
#include "model/state.h"

namespace voradi {

QString StatusLinkText() {
    const QString state = Link.IsOnline == 1 ? QStringLiteral("ONLINE, ") : QStringLiteral("OFFLINE, ");
    // Connection types 1 and 2 both count as a network; any other value reads SINGLE.
    const bool network = Comm.ConnectionType == 1 || Comm.ConnectionType == 2;
    return QLatin1Char(' ') + state + (network ? QStringLiteral("NETWORK") : QStringLiteral("SINGLE"));
}

QString StatusDriveText() {
    return QLatin1Char(' ') + DriveTypeText(Project.DriveTypeCode);
}

QString FirmwareNumberText(uint16_t flashNumber) {
    if (flashNumber == 0) return QStringLiteral("---");
    // The flash number holds hundredths: 211 / 100.0 gives 2.11, printed with exactly two
    // decimals.
    return QString::number(flashNumber / 100.0, 'f', 2);
}

QString StatusFirmwareText() {
    return QStringLiteral(" FIRMWARE: ") + FirmwareNumberText(Project.FlashNumber);
}

QString StatusClassText() {
    return Options.Motor50Hz == 1 ? QStringLiteral(" 220V/440V/50Hz") : QStringLiteral(" 230V/460V/60Hz");
}

} // namespace voradi
