#pragma once

// Reads a printed page back from its PDF with the poppler tools (package poppler-utils):
// the page count, the text lines as laid out, the words with their boxes in points from
// the page's top-left, and the pictures on the page.

#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTextDocumentFragment>

#include <optional>

#include <gtest/gtest.h>

namespace resultstest {

struct PdfWord {
    QString text;
    QRectF box;
};

struct PdfPicture {
    int width = 0;
    int height = 0;
};

class PrintedPage {
public:
    explicit PrintedPage(const QString& pdfPath) : m_path(pdfPath) {}

    // Nothing when a tool is missing or fails; the reason goes to Error().
    std::optional<int> Pages()
    {
        const auto info = run(QStringLiteral("pdfinfo"), {m_path});
        if (!info)
            return std::nullopt;
        const auto match =
            QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)\\s*$"), QRegularExpression::MultilineOption)
                .match(*info);
        if (!match.hasMatch())
            return std::nullopt;
        return match.captured(1).toInt();
    }

    // The non-empty lines of the page, top to bottom, without their leading and trailing
    // blanks; an empty line between two texts shows as "".
    std::optional<QStringList> Lines()
    {
        const auto text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), m_path, QStringLiteral("-")});
        if (!text)
            return std::nullopt;
        QStringList lines;
        for (const QString& line : text->split(QLatin1Char('\n'))) {
            QString trimmed = line.trimmed();
            trimmed.remove(QChar(0x000C));  // the page break after the last page
            lines << trimmed;
        }
        while (!lines.isEmpty() && lines.front().isEmpty())
            lines.removeFirst();
        while (!lines.isEmpty() && lines.back().isEmpty())
            lines.removeLast();
        return lines;
    }

    std::optional<QList<PdfWord>> Words()
    {
        const auto html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), m_path, QStringLiteral("-")});
        if (!html)
            return std::nullopt;
        static const QRegularExpression word(QStringLiteral(
            "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">(.*?)</word>"));
        QList<PdfWord> words;
        for (auto it = word.globalMatch(*html); it.hasNext();) {
            const auto m = it.next();
            const double x0 = m.captured(1).toDouble();
            const double y0 = m.captured(2).toDouble();
            const double x1 = m.captured(3).toDouble();
            const double y1 = m.captured(4).toDouble();
            const QString text = QTextDocumentFragment::fromHtml(m.captured(5)).toPlainText();
            words.append({text, QRectF(x0, y0, x1 - x0, y1 - y0)});
        }
        return words;
    }

    // The first word with that text.
    std::optional<PdfWord> Word(const QString& text)
    {
        const auto words = Words();
        if (!words)
            return std::nullopt;
        for (const PdfWord& w : *words) {
            if (w.text == text)
                return w;
        }
        return std::nullopt;
    }

    std::optional<QList<PdfPicture>> Pictures()
    {
        const auto list = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), m_path});
        if (!list)
            return std::nullopt;
        // page num type width height ...; two heading lines come first.
        QList<PdfPicture> pictures;
        const QStringList lines = list->split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (int i = 2; i < lines.size(); ++i) {
            const QStringList fields = lines[i].simplified().split(QLatin1Char(' '));
            if (fields.size() > 4 && fields[2] == QLatin1String("image"))
                pictures.append({fields[3].toInt(), fields[4].toInt()});
        }
        return pictures;
    }

    const QString& Error() const { return m_error; }

private:
    std::optional<QString> run(const QString& tool, const QStringList& arguments)
    {
        if (QStandardPaths::findExecutable(tool).isEmpty()) {
            m_error = tool + QStringLiteral(" is missing: install poppler-utils");
            return std::nullopt;
        }
        QProcess process;
        process.start(tool, arguments);
        if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
            || process.exitCode() != 0) {
            m_error = tool + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
            return std::nullopt;
        }
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    QString m_path;
    QString m_error;
};

}  // namespace resultstest
