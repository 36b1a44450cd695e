#ifndef KXMAINWINDOW_H
#define KXMAINWINDOW_H

#include "kmainwindow.h"

// The main window of one application ("qor", "dek", "numo", "pdf").
class KHOST_EXPORT KxMainWindow : public KMainWindow
{
    Q_OBJECT
public:
    explicit KxMainWindow(const QString& appName, QWidget* parent = nullptr);
    ~KxMainWindow() override;

    QString appName() const { return m_appName; }

    // Asked by the PDF view's AI entry whether it may be shown for the open document; clears
    // visible when the document does not allow it.
    Q_INVOKABLE void onUpdateAiEntryVisbile(QObject* sender, const QString& key, bool& visible);

protected:
    bool event(QEvent* event) override;

private:
    QString m_appName;
};

#endif // KXMAINWINDOW_H
