#pragma once

#include "core/document/document.h"
#include "core/document/document_output.h"

#include <QByteArray>
#include <QList>
#include <QString>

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

    Answer answer = Answer::Accept;
    QList<Printed> printed;
    QList<Shared> shared;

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

private:
    void respond() const
    {
        if (answer == Answer::Fail)
            throw std::runtime_error("the printer is out of paper");
    }
};

} // namespace korvi::test
