#pragma once

#include "core/import/import_plan.h"
#include "data/repositories/import/import_result.h"

#include <QSet>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QPushButton;

namespace korvi::importing {

// The preview of an analysed file: what will be imported, the characteristics to
// keep, the choice for the products that exist already, what is left out, and the
// two actions. Lays out what it is given; every action goes to its callback.
class ImportPreviewView : public QWidget
{
    Q_OBJECT

public:
    struct Actions
    {
        std::function<void(data::DuplicateStrategy)> choose;
        std::function<void(const QString &name, bool kept)> keep;
        std::function<void()> confirm;
        std::function<void()> cancel;
    };

    ImportPreviewView(const core::importing::ImportPlan &plan, data::DuplicateStrategy choice,
                      const QSet<QString> &kept, Actions actions, QWidget *parent = nullptr);

    // Shows `choice` as the highlighted chip and counts what the import will write.
    void setChoice(data::DuplicateStrategy choice);
    QPushButton *confirmButton() const { return m_confirm; }

    // The products the confirm button counts: the new ones, and the existing ones
    // when they are to be updated.
    static qsizetype importedCount(const core::importing::ImportPlan &plan, data::DuplicateStrategy choice);

private:
    QWidget *productCard(const core::importing::ImportedProduct &product) const;
    QWidget *attributesCard(const QSet<QString> &kept);
    QWidget *duplicatesCard();

    core::importing::ImportPlan m_plan;
    Actions m_actions;
    QAbstractButton *m_skip = nullptr;
    QAbstractButton *m_update = nullptr;
    QPushButton *m_confirm = nullptr;
};

} // namespace korvi::importing
