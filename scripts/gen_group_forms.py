#!/usr/bin/env python3
"""Generates the four group editor layouts (forms/group_*.ui) and their row tables
(src/editors/group_rows_data.h) from one description, so that the windows and the binder
can never disagree about which rows a window carries.

Layout of a window: an editor with more than one page lists all its pages above them in rows of
equal cells, like tabs in several rows (PageList; the window hides the tab bar of ParameterTabs,
sizes the cells and keeps the two in step); each page holds one grid of rows (transmit button, title, value field, unit) and the
Print/Help strip at its right edge. The window gives the columns of all its pages the same widths
once its titles and option lists are known, so that they keep their place from page to page.

Run from the repository root: python3 scripts/gen_group_forms.py
"""
import os
from xml.dom import minidom
from xml.sax.saxutils import escape

# group letter, class, caption, pages: (title, [numbers])
GROUPS = [
    ("A", "TGroupAn", "DO5146 An Parameters", [
        ("An - Frequency Command Parameters", list(range(1, 10))),
    ]),
    ("B", "TGroupBn", "DO5146 Bn Parameters", [
        ("Acc/Dec Times", [1, 2, 3, 4]),
        ("Analog Frequency Command", [5, 6]),
        ("Torque Boost", [7]),
        ("Analog Output Bias", [8, 9]),
        ("Monitor", [10]),
        ("Analog Output Gain", [11, 12]),
        ("PID Control", list(range(13, 23))),
        ("NV-PID Relay Control Card", [23, 24, 25, 26]),
    ]),
    ("C", "TGroupCn", "DO5146 Cn Parameters", [
        ("V/F Pattern", list(range(1, 9))),
        ("Motor", [9]),
        ("DC Injection Braking", [10, 11, 12, 13]),
        ("Frequency Limit", [14, 15]),
        ("Jump Frequency", [16, 17, 18, 19]),
        ("Display Unit", [20]),
        ("Agreed Speed Detection", [21, 22]),
        ("Carrier Frequency", [23, 24, 25]),
        ("Over-Torque Detection", [26, 27]),
        ("Stall Prevention", [28, 30]),
        ("Comm. Fault Detection", [31]),
        ("Frequency Detection", [32, 33]),
        ("Fault Retry Attemps", [36]),
        ("Ride-thru Time", [37]),
        ("Speed Search", [38, 39, 40, 41, 42]),
        ("PID Control", [43, 44]),
        ("Energy Savings Voltage Limit/Tuning", list(range(45, 53))),
        ("Energy Saving Coeff. K2", [58, 59, 60]),
        ("Retry Time", [62]),
        ("Motor Overheat Time", [63]),
    ]),
    ("S", "TGroupSn", "DO5146 Sn Parameters", [
        ("Inverter Capacity", [1]),
        ("V/F Curve", [2]),
        ("Operator Status", [3]),
        ("Operation Mode Selection", [4, 5, 6, 7, 8, 9]),
        ("Protection Characteristic Selection", [10, 11, 12, 13, 14]),
        ("Multi-Function Selection", list(range(15, 23))),
        ("RS485 Communication", [23, 24]),
        ("Language", [25]),
        ("Multi-Function Analog Output Selection", [26, 27]),
        ("NV-PID Card", list(range(30, 38))),
        ("Parameter Copy", [38]),
    ]),
]

UPPER_FIELDS = {("B", n) for n in list(range(13, 17)) + list(range(18, 27))} | {
    ("C", 32), ("C", 33), ("S", 23), ("S", 36)}
# Component names of the layout that do not follow the field name.
LABEL_NAMES = {("C", 12): "Cn_12label", ("C", 25): "CN_25Label"}
TR_NAMES = {("C", 24): "CN_24TR"}


def is_list(letter, n):
    return (letter == "B" and n == 10) or (letter == "S" and n != 23)


def names(letter, n):
    base = f"{letter}n_{n:02d}"
    if (letter, n) in UPPER_FIELDS:
        base = base.upper()
    label = LABEL_NAMES.get((letter, n), base + "Label")
    return base, label, base + "Ext", TR_NAMES.get((letter, n), base + "TR")


def prop(name, inner):
    return f'<property name="{name}">{inner}</property>'


def string(text):
    return f"<string>{escape(text)}</string>"


def widget(cls, name, props=(), body=""):
    p = "".join(props)
    return f'<widget class="{cls}" name="{name}">{p}{body}</widget>'


def item(content, row=None, col=None):
    pos = "" if row is None else f' row="{row}" column="{col}"'
    return f"<item{pos}>{content}</item>"


def code(letter, n):
    return f"{letter}n-{n:02d}"


def page_ui(letter, index, title, numbers, tabstops):
    rows = []
    for r, n in enumerate(numbers):
        field, label, ext, tr = names(letter, n)
        tabstops += [tr, field]
        trw = widget("QPushButton", tr, [
            prop("minimumSize", "<size><width>24</width><height>22</height></size>"),
            prop("maximumSize", "<size><width>24</width><height>22</height></size>"),
            prop("toolTip", string("Transmit single parameter")),
            prop("text", string(">")),
            prop("autoDefault", "<bool>false</bool>")])
        lab = widget("QLabel", label, [prop("text", string(code(letter, n)))])
        if is_list(letter, n):
            fw = widget("QComboBox", field, [prop("sizeAdjustPolicy", "<enum>QComboBox::AdjustToContents</enum>"),
                                              prop("maxVisibleItems", "<number>8</number>")])
        else:
            fw = widget("QLineEdit", field, [prop("minimumSize", "<size><width>90</width><height>0</height></size>"),
                                              prop("maximumSize", "<size><width>90</width><height>16777215</height></size>"),
                                              prop("alignment", "<set>Qt::AlignRight|Qt::AlignVCenter</set>")])
        unit = widget("QLabel", ext, [prop("text", string(""))])
        if is_list(letter, n):
            # A list box has no unit: it reaches over the unit column, so that a long option text
            # does not push the units of the edit boxes away from their fields.
            rows += [item(trw, r, 0), item(lab, r, 1),
                     f'<item row="{r}" column="2" colspan="3" alignment="Qt::AlignLeft">{fw}</item>']
            rows.append(f'<item row="{r}" column="5">{unit}</item>')
        else:
            rows += [item(trw, r, 0), item(lab, r, 1), item(fw, r, 2), item(unit, r, 3)]
    # Column 4 takes the width the rows do not need, so that columns 0-3 keep their place; the
    # (empty) unit labels of list rows sit hidden in column 5.
    grid = (f'<layout class="QGridLayout" name="rows{letter}{index}" columnstretch="0,0,0,0,1,0">'
            f'{"".join(rows)}</layout>')
    left = [item(grid)]
    if letter == "C" and index == 0:
        left.append(item(widget("QLabel", "Note01", [prop("text", string("Note:"))])))
        left.append(item(widget("QLabel", "Note02", [prop("text", string(
            'V/F Pattern can only be changed when Sn-02 is set to "04 -  Custom Pattern"'))])))
    left.append(item('<spacer name="vspace%s%d"><property name="orientation"><enum>Qt::Vertical</enum>'
                     '</property></spacer>' % (letter, index)))
    leftl = f'<layout class="QVBoxLayout" name="column{letter}{index}">{"".join(left)}</layout>'
    suffix = "" if index == 0 else f"_{index + 1}"
    strip = [
        item(widget("QPushButton", "Print_Button" + suffix, [prop("toolTip", string("Print page contents")),
                                                             prop("text", string("Print")),
                                                             prop("autoDefault", "<bool>false</bool>")])),
        item(widget("QPushButton", "Help_Button" + suffix, [prop("toolTip", string("View program help")),
                                                            prop("text", string("Help")),
                                                            prop("autoDefault", "<bool>false</bool>")])),
        item('<spacer name="sspace%s%d"><property name="orientation"><enum>Qt::Vertical</enum>'
             '</property></spacer>' % (letter, index)),
    ]
    stripl = f'<layout class="QVBoxLayout" name="strip{letter}{index}">{"".join(strip)}</layout>'
    hl = f'<layout class="QHBoxLayout" name="pageLayout{letter}{index}">{item(leftl)}{item(stripl)}</layout>'
    return (f'<widget class="QWidget" name="page{index + 1}"><attribute name="title">{string(title)}'
            f"</attribute>{hl}</widget>")


def form_ui(letter, cls, caption, pages):
    tabstops = []
    pages_xml = "".join(page_ui(letter, i, t, ns, tabstops) for i, (t, ns) in enumerate(pages))
    tabs = widget("QTabWidget", "ParameterTabs", [prop("currentIndex", "<number>0</number>")], pages_xml)
    if len(pages) > 1:
        items = "".join(f'<item><property name="text">{string(t)}</property></item>' for t, _ in pages)
        page_list = widget("QListWidget", "PageList", [
            prop("toolTip", string("Pages of this window")),
            prop("horizontalScrollBarPolicy", "<enum>Qt::ScrollBarAlwaysOff</enum>"),
            prop("verticalScrollBarPolicy", "<enum>Qt::ScrollBarAlwaysOff</enum>"),
            prop("flow", "<enum>QListView::LeftToRight</enum>"),
            prop("wordWrap", "<bool>true</bool>"),
            prop("uniformItemSizes", "<bool>true</bool>"),
            prop("currentRow", "<number>0</number>")], items)
        tabs = (f'<layout class="QVBoxLayout" name="pagesLayout">{item(page_list)}'
                f'<item>{tabs}</item></layout>')
        tabstops.insert(0, "PageList")
    buttons = [
        item('<spacer name="bottomSpace"><property name="orientation"><enum>Qt::Horizontal</enum>'
             "</property></spacer>"),
        item(widget("QPushButton", "Transmit", [prop("toolTip", string("Transmit parameter group to the drive")),
                                                prop("text", string("&Transmit Group")),
                                                prop("autoDefault", "<bool>false</bool>")])),
        item(widget("QPushButton", "ESCCANCEL", [prop("toolTip", string("Discard changes")),
                                                 prop("text", string("&Cancel")),
                                                 prop("autoDefault", "<bool>false</bool>")])),
        item(widget("QPushButton", "F3OK", [prop("toolTip", string("Accept changes")),
                                            prop("text", string("&Ok")),
                                            prop("autoDefault", "<bool>false</bool>")])),
    ]
    tabstops += ["Transmit", "ESCCANCEL", "F3OK"]
    bottom = f'<layout class="QHBoxLayout" name="bottomBar">{"".join(buttons)}</layout>'
    main = f'<layout class="QVBoxLayout" name="mainLayout"><item>{tabs}</item>{item(bottom)}</layout>'
    width = 780 if letter in "CS" else 775
    geometry = prop("geometry", f"<rect><x>0</x><y>0</y><width>{width}</width><height>546</height></rect>")
    top = widget("QDialog", cls, [geometry, prop("windowTitle", string(caption))], main)
    stops = "".join(f"<tabstop>{t}</tabstop>" for t in tabstops)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<ui version="4.0">'
            f"<class>{cls}</class>{top}<tabstops>{stops}</tabstops><resources/><connections/></ui>\n")


def rows_header():
    out = ["// Generated by scripts/gen_group_forms.py together with forms/group_*.ui; do not edit.",
           "// The rows and pages each group editor window carries, with the names of its components.",
           "#pragma once", "", "#include \"editors/group_rows.h\"", "", "// clang-format off", "namespace voradi::rows {", ""]
    for letter, cls, caption, pages in GROUPS:
        out.append(f"inline constexpr GroupPage k{letter}Pages[] = {{")
        for title, _ in pages:
            out.append(f'    {{"{title}"}},')
        out.append("};")
        out.append(f"inline constexpr GroupRow k{letter}Rows[] = {{")
        for p, (_, numbers) in enumerate(pages):
            for n in numbers:
                field, label, ext, tr = names(letter, n)
                lst = "true" if is_list(letter, n) else "false"
                plain = letter == "S" and n == 23  # no range check and no key filter on leaving
                check = "false" if plain else "true"
                back = "true" if is_list(letter, n) else "false"
                out.append(f'    {{{n}, {p}, {lst}, {check}, {back}, "{field}", "{label}", "{ext}", "{tr}"}},')
        out.append("};")
        out.append("")
    out.append("} // namespace voradi::rows")
    out.append("// clang-format on")
    return "\n".join(out) + "\n"


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    for letter, cls, caption, pages in GROUPS:
        path = os.path.join(root, "forms", f"group_{letter.lower()}n.ui")
        with open(path, "w", encoding="utf-8") as f:
            pretty = minidom.parseString(form_ui(letter, cls, caption, pages)).toprettyxml(indent=" ")
            f.write(pretty)
    with open(os.path.join(root, "src", "editors", "group_rows_data.h"), "w", encoding="utf-8") as f:
        f.write(rows_header())


if __name__ == "__main__":
    main()
