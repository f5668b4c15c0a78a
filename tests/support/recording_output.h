#pragma once

#include "core/document/document.h"
#include "core/document/document_output.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

namespace korvi::test {

// A document output that records what would have been printed or shared, and
// answers as a user would: done, cancelled, or a failing printer or disk.
class RecordingOutput final : public core::document::DocumentOutput
{
public:
    enum class Answer { Accept, Cancel, Fail };

    struct Printed
    {
        QByteArray pdf;
        QString jobName;
    };
    struct Shared
    {
        QByteArray pdf;
        QString fileName;
    };

    struct SaveAsked
    {
        QString title;
        QString suggestedFileName;
    };

    Answer answer = Answer::Accept;
    QList<Printed> printed;
    QList<Shared> shared;
    // The path a user choosing "save" picks; asked for again on every save.
    QString savePath;
    QList<SaveAsked> saveAsked;

    bool print(const core::document::Document &document, const QString &jobName) override
    {
        respond();
        printed.append(Printed{document.toPdf(), jobName});
        return answer == Answer::Accept;
    }

    bool share(const QByteArray &pdf, const QString &fileName) override
    {
        respond();
        shared.append(Shared{pdf, fileName});
        return answer == Answer::Accept;
    }

    std::optional<QString> chooseSavePath(const QString &title, const QString &suggestedFileName) override
    {
        respond();
        saveAsked.append(SaveAsked{title, suggestedFileName});
        if (answer != Answer::Accept)
            return std::nullopt;
        return savePath;
    }

private:
    void respond() const
    {
        if (answer == Answer::Fail)
            throw std::runtime_error("the printer is out of paper");
    }
};

} // namespace korvi::test
