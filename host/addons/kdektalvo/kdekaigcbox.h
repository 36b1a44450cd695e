#ifndef KDEKAIGCBOX_H
#define KDEKAIGCBOX_H

#include <QDialog>
#include <QPointer>
#include <QVariantMap>

class QLabel;
class QTreeWidget;

// The presentation's AI generation box: shows who opened it and every parameter it was given.
class KDekAigcBox : public QDialog
{
    Q_OBJECT
public:
    explicit KDekAigcBox(QWidget* parent);

    // Shows the box for a call of caller ("KDekTalvoEntryManager::showTalvoAigcBox") with
    // params, replacing what it showed before.
    void showParams(const QString& caller, const QVariantMap& params);
    // The parameters as listed: "key = value" per row, nested maps indented.
    QStringList rows() const;

private:
    QLabel* m_caller;
    QTreeWidget* m_params;
};

// Opens (or reuses) box over the current main window and journals the call.
void openAigcBox(QPointer<KDekAigcBox>& box, const QString& object, const QString& method,
                 const QVariantMap& params);

#endif // KDEKAIGCBOX_H
