#pragma once

#include "data/repositories/import/import_result.h"
#include "core/import/spreadsheet.h"
#include "features/import/import_state.h"

#include <QByteArray>
#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QSet>
#include <QString>

#include <memory>

namespace korvi::data {
class AiGateway;
class ImportRepository;
} // namespace korvi::data

namespace korvi::importing {

// The two steps of a product import. analyze() reads the file, refuses more than
// maxRows rows before anything leaves the device, asks the column mapping for the
// layout, reads the names that exist and builds the plan; every expected failure of
// these steps comes back as an ImportFailed, any other failure fails the future.
// confirm() writes a confirmed plan. Made for one call; its pending steps go with it.
class ImportController : public QObject
{
    Q_OBJECT

public:
    // The most rows a file may hold, over all its sheets, empty rows included.
    static constexpr qsizetype maxRows = 5000;

    // `userId` is the signed-in user, recorded on the stock adjustments.
    ImportController(data::AiGateway &gateway, std::shared_ptr<data::ImportRepository> repository, QString userId,
                     QObject *parent = nullptr);

    QFuture<ImportState> analyze(const QByteArray &bytes, const QString &fileName);
    QFuture<data::ImportResult> confirm(const core::importing::ImportPlan &plan, data::DuplicateStrategy strategy,
                                        const QSet<QString> &keptAttributeNames);

private:
    // The column mapping and the plan, once the file is read.
    void mapColumns(std::shared_ptr<QPromise<ImportState>> promise, std::shared_ptr<core::importing::Spreadsheet> file);

    data::AiGateway &m_gateway;
    std::shared_ptr<data::ImportRepository> m_repository;
    QString m_userId;
};

} // namespace korvi::importing
