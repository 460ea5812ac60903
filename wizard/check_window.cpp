/*
 * Splits pasted text into sign-ups, checks each one and hands the chosen one to a callback. A
 * check refills reports_ and findings_ in the same order as the list rows, so one index picks the
 * same sign-up in all three. Choosing a row shows its findings and enables Btn_Continue, which
 * closes the window and then calls continueWith_. Edits to the pasted text count only at the next
 * check.
 */
#include "wizard/check_window.h"

#include <algorithm>
#include <utility>

#include "resources/layouts.h"
#include "rules/report_check.h"

namespace dbb {

std::string SignUpLine(std::size_t number, const ReadReport& report,
                       const std::vector<Finding>& findings) {
    std::string name = report.names.xing + report.names.ming;
    // The placeholder stands in only when both parts are empty; a single part is shown alone.
    if (name.empty()) name = "（未填姓名）";
    std::string line = "第" + std::to_string(number) + "份 " + name + " ";
    line += findings.empty() ? "合规" : std::to_string(findings.size()) + "处问题";
    return line;
}

TForm_Check::TForm_Check(ContinueWith continueWith)
    : window_(CheckFormLayout()), continueWith_(std::move(continueWith)) {
    window_.On("Btn_CheckClick", [this] { Btn_CheckClick(); });
    window_.On("List_SignUpsChange", [this] { List_SignUpsChange(); });
    window_.On("Btn_ContinueClick", [this] { Btn_ContinueClick(); });
}

void TForm_Check::Btn_CheckClick() {
    reports_ = ReadReports(window_.Text("Memo_Paste"));
    const std::size_t found = reports_.size();
    findings_.clear();
    findings_.reserve(reports_.size());
    std::vector<std::string> lines;
    lines.reserve(reports_.size());
    for (const ReadReport& report : reports_) {
        findings_.push_back(CheckReport(report));
        // The size is read before the push, so the first report gets number 1.
        lines.push_back(SignUpLine(lines.size() + 1, report, findings_.back()));
    }
    window_.SetLines("List_SignUps", lines);
    // These belong to the previous check, and stay cleared when no report is found.
    window_.SetText("Memo_Findings", "");
    window_.SetEnabled("Btn_Continue", false);

    std::string verdict;
    if (found == 0) {
        verdict = "没有找到报名表：报名表以“基本情况”一行开始。";
    } else {
        const auto clean = std::count_if(findings_.begin(), findings_.end(),
                                         [](const std::vector<Finding>& f) { return f.empty(); });
        // With 3 reports, 2 of them without findings, the counts read 3, 2 and 1.
        verdict = "找到" + std::to_string(found) + "份报名表：" + std::to_string(clean) +
                  "份合规，" + std::to_string(static_cast<std::ptrdiff_t>(found) - clean) +
                  "份不合规。";
    }
    window_.SetText("Label_Verdict", verdict);
    if (!reports_.empty()) {
        window_.SetItemIndex("List_SignUps", 0);
        // Called directly, so the first sign-up's findings show whether or not setting the index
        // raises a change event.
        List_SignUpsChange();
    }
}

void TForm_Check::List_SignUpsChange() {
    const int chosen = window_.ItemIndex("List_SignUps");
    // A negative index means no row is chosen.
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= reports_.size()) return;
    const std::vector<Finding>& findings = findings_[static_cast<std::size_t>(chosen)];
    const ReadReport& report = reports_[static_cast<std::size_t>(chosen)];
    std::string text = "原文第" + std::to_string(report.firstTextLine) + "行起：";
    if (findings.empty()) {
        text += "合规，点兵簿能写出这份报名表。";
    } else {
        text += std::to_string(findings.size()) + "处问题";
        for (const Finding& finding : findings) text += "\n" + finding.text;
    }
    window_.SetText("Memo_Findings", text);
    window_.SetEnabled("Btn_Continue", true);
}

void TForm_Check::Btn_ContinueClick() {
    const int chosen = window_.ItemIndex("List_SignUps");
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= reports_.size()) return;
    const auto k = static_cast<std::size_t>(chosen);
    // The wizard takes over: this window goes first, so that its findings box is the one shown.
    const ReadReport report = reports_[k];
    // Copied before Close, as the report is; continueWith_ is still read from this object
    // afterwards, so it must outlive that call.
    const std::vector<Finding> findings = findings_[k];
    window_.Close();
    continueWith_(report, findings);
}

}  // namespace dbb
