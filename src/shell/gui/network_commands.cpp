#include "shell/gui/network_commands.h"

#include "link/gui/network_windows.h"
#include "link/network_scan.h"
#include "shell/gui/main_form.h"
#include "shell/network_bar.h"
#include "shell/shell_hooks.h"

#include <QAction>
#include <QComboBox>
#include <QStandardItemModel>
#include <QStyle>

#include <algorithm>
#include <functional>
#include <QTreeView>

namespace voradi {

namespace {

QComboBox* NetworkCombo(TMainForm& form) {
    return form.findChild<QComboBox*>(QStringLiteral("NETWORK"));
}

// A combo box whose pop-up is the network tree: a click on any item of the tree selects it.
void MakeTreeCombo(QComboBox* combo) {
    auto* model = new QStandardItemModel(combo);
    auto* view = new QTreeView(combo);
    view->setHeaderHidden(true);
    view->setItemsExpandable(true);
    combo->setModel(model);
    combo->setView(view);
    QObject::connect(view, &QTreeView::pressed, combo, [combo, view](const QModelIndex& index) {
        combo->setRootModelIndex(index.parent());
        combo->setCurrentIndex(index.row());
        combo->setRootModelIndex(QModelIndex());
        view->setCurrentIndex(index);
    });
}

} // namespace

void RebuildNetworkTree(TMainForm& mainForm) {
    QComboBox* combo = NetworkCombo(mainForm);
    if (!combo) return;
    auto* model = qobject_cast<QStandardItemModel*>(combo->model());
    if (!model) return;
    model->clear();
    auto* root = new QStandardItem(QLatin1String(kNetworkRoot));
    for (int station : PresentStations()) {
        auto* node = new QStandardItem(StationNodeText(station, 32));
        for (const QString& item : MainTreeItems(station))
            node->appendRow(new QStandardItem(item));
        root->appendRow(node);
    }
    model->appendRow(root);
    combo->setCurrentIndex(0);
    if (auto* view = qobject_cast<QTreeView*>(combo->view())) {
        view->expandAll();
        // The pop-up is as wide as its longest line, whatever the width of the box on the bar.
        int widest = 0;
        const std::function<void(const QModelIndex&, int)> measure = [&](const QModelIndex& parent, int depth) {
            for (int row = 0; row < model->rowCount(parent); ++row) {
                const QModelIndex index = model->index(row, 0, parent);
                widest = std::max(widest, view->fontMetrics().horizontalAdvance(index.data().toString()) +
                                              (depth + 1) * view->indentation());
                measure(index, depth + 1);
            }
        };
        measure(QModelIndex(), 0);
        view->setMinimumWidth(widest + 2 * view->frameWidth() +
                              view->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 12);
    }
}

void InstallNetworkCommands(TMainForm& mainForm) {
    CreateNetworkTreeWindow(&mainForm);
    if (QComboBox* combo = NetworkCombo(mainForm)) {
        MakeTreeCombo(combo);
        RebuildNetworkTree(mainForm);
        combo->setEditText(QStringLiteral("Master Network"));
    }
    ShellHooks& h = Hooks();
    // Every scan, from any window, waits until no request and no keypad tick holds the line.
    h.scanNetwork = [&mainForm] {
        RunScanWhenLineFree([&mainForm] {
            ScanDriveNetwork(&mainForm);
            RebuildNetworkTree(mainForm);
        });
    };
    h.selectNetworkNode = [] { return SelectNetworkNode(); };
    h.showNetworkTree = [] { ShowNetworkTree(); };
    mainForm.Implement(QStringLiteral("GoNetworkClick"), [&mainForm] {
        QComboBox* combo = NetworkCombo(mainForm);
        if (!combo || combo->currentText().isEmpty()) return;
        // The item the combo shows, however it was chosen (a click or the keys in its tree).
        const QString selected = combo->currentText();
        if (selected.isEmpty() || selected == QLatin1String(kNetworkRoot)) return;
        GoNetworkCommand(selected, Hooks().runCommand);
        mainForm.UpdateStatusBar();
    });
}

} // namespace voradi
