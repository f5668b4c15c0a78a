#pragma once

#include "support/hosted/hosted_backend.h"

#include <QString>
#include <QtGlobal>

namespace korvi::test {

// Two tills of one shop selling the same products while the link plays up: requests cut
// before and after the backend commits, 500 answers, answers that never come, and tills
// killed in the middle of a synchronisation. At the end the link is mended and both tills
// synchronise until nothing waits; the figures say whether every product's stock equals
// its first stock minus everything sold, on both tills and in the backend.
struct TwoTillsRun
{
    struct Options
    {
        quint32 seed = 1;
        int salesPerTill = 100;
        int products = 20;
        qint64 firstStockUnits = 10'000;
        // Out of 1000 requests of the tables: cut before the commit, cut after it, and
        // never answered (half of them after the commit).
        int cutsBeforePerMille = 25;
        int cutsAfterPerMille = 25;
        int hangsPerMille = 5;
        // Out of 100 synchronisations, those killed at a random moment.
        int killsPercent = 10;
        // Sales between two synchronisations of a till, at most.
        int salesBetweenSyncs = 12;
        // Till B's clock against the backend's.
        qint64 clockSkewSecondsB = -2 * 3600;
        int requestTimeoutMs = 400;
    };

    struct Figures
    {
        int sales = 0;                // sales made on both tills
        qint64 unitsSold = 0;
        int syncs = 0;                // synchronisations started
        int failedSyncs = 0;
        int kills = 0;
        int cutsBefore = 0;
        int cutsAfter = 0;
        int hangs = 0;
        int finalRounds = 0;          // rounds of the mended link until nothing waited
        int productsWrongOnA = 0;     // products whose stock is not first stock - sold
        int productsWrongOnB = 0;
        int productsWrongOnServer = 0;
        qint64 largestErrorMilli = 0; // the largest gap found, any side
        int salesOnServer = 0;
        int duplicateReceipts = 0;    // live sales of the backend sharing a number
        int waitingRows = 0;          // rows left waiting on both tills at the end
        bool tillsEqual = false;      // the two shop files hold the same rows

        bool converged() const
        {
            return productsWrongOnA == 0 && productsWrongOnB == 0 && productsWrongOnServer == 0 && waitingRows == 0
                   && tillsEqual && duplicateReceipts == 0;
        }
        QString summary() const;
    };

    static Figures run(hosted::HostedBackend &backend, const Options &options);
};

} // namespace korvi::test
