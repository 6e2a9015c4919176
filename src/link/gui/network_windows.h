// The network scan window (TNETWSCAN: node display, progress, Cancel) and the node picker (TNWT:
// the scanned network as a tree, from which a command picks its station or which a polling window
// shows read-only).
#pragma once

#include <QDialog>

class QLCDNumber;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace voradi {

class TNETWSCAN : public QDialog {
    Q_OBJECT
public:
    explicit TNETWSCAN(QWidget* parent = nullptr);
    void ESCCANCELClick();
    QLCDNumber* NodeAddressDisplay() const { return display_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Timer1Timer();
    QLCDNumber* display_;
    QLabel* maxNode_;
    QProgressBar* progress_;
    QLabel* state_;
    QPushButton* cancel_;
    bool started_ = false;
    bool running_ = false; // the scan runs (a probe may wait for its reply)
};

// Runs the scan window modally (the scan starts when it shows). Cancel stops the scan after the
// station being probed; the window stays until then. Link.CommBusy is set meanwhile.
void ScanDriveNetwork(QWidget* parent);

class TNWT : public QDialog {
    Q_OBJECT
public:
    explicit TNWT(QWidget* parent = nullptr);
    QTreeWidget* Tree() const { return tree_; }
    // A click on an item (what the mouse handler of the tree does).
    void NETWORKItemClicked(QTreeWidgetItem* item);
    // Select node: the highlighted station item (a station or its firmware line) is the choice;
    // none highlighted: "Please select Network node first!".
    void SelectDriveClick();
    // Close (and Esc): nothing picked.
    void CloseButtonClick();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeWidget* tree_;
    QPushButton* select_;
};

extern TNWT* NWT;
extern uint8_t NodePickerMode;
extern int32_t PickedNode;

void CreateNetworkTreeWindow(QWidget* parent);
// The picker: the picked station, -1 when none.
int SelectNetworkNode();
// The read-only tree.
void ShowNetworkTree();

} // namespace voradi
