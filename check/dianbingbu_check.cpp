// dianbingbu-check [--tsv] [FILE...]: reads a saved sign-up thread (standard input when no file
// is named) and prints one verdict per sign-up found, with its findings. Exit status: 0 every
// sign-up is clean, 1 some sign-up has a finding, 2 no sign-up was found or the input is not text.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#if __has_include(<iconv.h>)
#include <iconv.h>
#define DBB_HAS_ICONV 1
#endif

#include "rules/report_check.h"
#include "rules/report_reader.h"

namespace {

constexpr int kAllClean = 0;
constexpr int kFindings = 1;
constexpr int kNothingToCheck = 2;

bool IsUtf8(std::string_view text) {
    const dbb::Cp936Count count = dbb::CountCp936(text);
    return !count.malformed;
}

#ifdef DBB_HAS_ICONV
// Forums of this kind serve their pages in GBK; a thread saved from one may be in it.
std::optional<std::string> FromGbk(const std::string& text) {
    iconv_t converter = iconv_open("UTF-8", "GBK");
    // iconv_open's failure value is (iconv_t)-1.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out(text.size() * 3 / 2 + 16, '\0');
    std::string in = text;
    char* inPointer = in.data();
    std::size_t inLeft = in.size();
    char* outPointer = out.data();
    std::size_t outLeft = out.size();
    const std::size_t result = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
    iconv_close(converter);
    if (result == static_cast<std::size_t>(-1) || inLeft != 0) return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}
#else
std::optional<std::string> FromGbk(const std::string&) {
    return std::nullopt;
}
#endif

// The input as UTF-8 text: UTF-8 (a byte order mark dropped), else GBK; nothing for bytes that
// are neither, or that hold a NUL, which no text does.
std::optional<std::string> AsText(std::string bytes) {
    if (bytes.find('\0') != std::string::npos) return std::nullopt;
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
    if (IsUtf8(bytes)) return bytes;
    return FromGbk(bytes);
}

struct Input {
    std::string name;
    std::string bytes;
};

std::string NameOf(const dbb::ReadReport& report) {
    return report.names.xing + report.names.ming;
}

int Usage() {
    std::fprintf(stderr, "用法：dianbingbu-check [--tsv] [文件...]（不给文件时读标准输入）\n");
    return kNothingToCheck;
}

}  // namespace

int main(int argc, char** argv) {
    bool tsv = false;
    std::vector<Input> inputs;
    for (int k = 1; k < argc; ++k) {
        const std::string_view argument = argv[k];
        if (argument == "--tsv") {
            tsv = true;
        } else if (argument == "--help" || argument == "-h") {
            Usage();
            return kAllClean;
        } else if (argument.size() > 1 && argument.front() == '-') {
            return Usage();
        } else {
            std::ifstream file{std::string(argument), std::ios::binary};
            if (!file) {
                std::fprintf(stderr, "%s：无法打开\n", argv[k]);
                return kNothingToCheck;
            }
            inputs.push_back({std::string(argument), {std::istreambuf_iterator<char>(file), {}}});
        }
    }
    if (inputs.empty()) {
        std::ostringstream all;
        all << std::cin.rdbuf();
        inputs.push_back({"-", all.str()});
    }

    int number = 0;
    bool anyFinding = false;
    std::string out;
    for (Input& input : inputs) {
        const std::optional<std::string> text = AsText(std::move(input.bytes));
        if (!text) {
            std::fprintf(stderr, "%s：不是文字（既不是UTF-8也不是GBK）\n", input.name.c_str());
            return kNothingToCheck;
        }
        for (const dbb::ReadReport& report : dbb::ReadReports(*text)) {
            ++number;
            const std::vector<dbb::Finding> findings = dbb::CheckReport(report);
            anyFinding = anyFinding || !findings.empty();
            const std::string verdict = findings.empty() ? "合规" : "不合规";
            if (tsv) {
                out += std::to_string(number) + "\t" + NameOf(report) + "\t" + verdict + "\t" +
                       std::to_string(findings.size()) + "\n";
                continue;
            }
            out += "第" + std::to_string(number) + "份报名 " + NameOf(report) + "（";
            if (inputs.size() > 1) out += input.name + " ";
            out += "原文第" + std::to_string(report.firstTextLine) + "行）：" + verdict;
            if (!findings.empty()) out += "，" + std::to_string(findings.size()) + "处问题";
            out += "\n";
            for (const dbb::Finding& finding : findings) out += "  " + finding.text + "\n";
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    if (number == 0) {
        std::fprintf(stderr, "没有找到报名表（以“基本情况”一行开始）\n");
        return kNothingToCheck;
    }
    return anyFinding ? kFindings : kAllClean;
}
