/*
 * Supplies the scripted column-mapping gateway of the import tests, and the fixed mapping and CSV
 * layout they share. The gateway answers each mapColumns call at once with the mapping or the
 * exception the test set. While hold is on, it instead parks a started promise that the test
 * completes later with release. productsCsv writes the very header that productsMapping describes,
 * so the two are used as a pair.
 */
#pragma once

#include "core/import/import_mapping.h"
#include "data/ai/ai_exceptions.h"
#include "data/ai/ai_gateway.h"

#include <QPromise>
#include <QStringList>

#include <exception>
#include <optional>

namespace korvi::importing::test {

using core::importing::ColumnMapping;
using core::importing::ImportMapping;
using core::importing::ImportTarget;

// A column mapping that answers what the test says, at once, and counts the calls.
class ScriptedAiGateway final : public data::AiGateway
{
public:
    // While set, every call returns it; once reset, calls fail with `failure`.
    std::optional<ImportMapping> mapping;
    // Error used when no mapping is set: calls without an answer come back as unavailable.
    std::exception_ptr failure = std::make_exception_ptr(data::AiUnavailableException());
    // Counts every call, held or not.
    int calls = 0;
    // The sample of the most recent call, replaced on each one.
    data::ColumnSample lastSample;
    // While set, calls wait until the test answers them with `release`.
    bool hold = false;
    // The promise of the call being held, completed by release; a second held call replaces it.
    std::shared_ptr<QPromise<ImportMapping>> held;

    QFuture<ImportMapping> mapColumns(const data::ColumnSample &sample) override
    {
        ++calls;
        lastSample = sample;
        // The returned future stays unfinished until release adds its result.
        if (hold) {
            held = std::make_shared<QPromise<ImportMapping>>();
            held->start();
            return held->future();
        }
        // Otherwise the future is finished before it is returned, so awaiting it never waits.
        QPromise<ImportMapping> promise;
        promise.start();
        if (mapping)
            promise.addResult(*mapping);
        else
            promise.setException(failure);
        promise.finish();
        return promise.future();
    }

    void answer(ImportMapping answered) { mapping = std::move(answered); }
    // Only valid after a held call: it dereferences held, completes it, then clears it.
    void release(const ImportMapping &answered)
    {
        held->addResult(answered);
        held->finish();
        held.reset();
    }
    // Clears the mapping so the next calls raise this error.
    template<class E>
    void fail(E error)
    {
        mapping.reset();
        failure = std::make_exception_ptr(error);
    }
};

// The layout of the test files: Nom;Catégorie;Achat;Prix;Stock;Couleur;Remarque.
inline ImportMapping productsMapping(const QString &sheet = QStringLiteral("CSV"), qint64 headerRow = 0)
{
    // Column indexes follow the header of productsCsv; Remarque is mapped to ignore.
    return {sheet,
            headerRow,
            {{0, QStringLiteral("Nom"), ImportTarget::name},
             {1, QStringLiteral("Catégorie"), ImportTarget::category},
             {2, QStringLiteral("Achat"), ImportTarget::purchasePrice},
             {3, QStringLiteral("Prix"), ImportTarget::salePrice},
             {4, QStringLiteral("Stock"), ImportTarget::stockQty},
             {5, QStringLiteral("Couleur"), ImportTarget::attribute},
             {6, QStringLiteral("Remarque"), ImportTarget::ignore}},
            false};
}

// A CSV text with the header of productsMapping and these lines.
inline QByteArray productsCsv(const QStringList &lines)
{
    // Lines joined with \n and no trailing newline, encoded as UTF-8 so Catégorie keeps its
    // accent.
    return (QStringList{QStringLiteral("Nom;Catégorie;Achat;Prix;Stock;Couleur;Remarque")} + lines)
        .join(QLatin1Char('\n'))
        .toUtf8();
}

} // namespace korvi::importing::test
