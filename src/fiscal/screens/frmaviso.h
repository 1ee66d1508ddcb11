#pragma once
// "A  T  E  N  Ç  Ã  O": the notice shown while a long exchange runs (the
// manager's consultation, the e-mail sending), painted before it starts and
// closed when it ends.

#include <QString>
#include <memory>
#include <QWidget>

class QLabel;

namespace kv::fiscal {

class Tfrmaviso : public QWidget {
    Q_OBJECT
public:
    Tfrmaviso(const QString& avisar, const QString& avisar1, QWidget* parent = nullptr);

    // Shows the notice and paints it now; it goes when the returned object does.
    static std::unique_ptr<Tfrmaviso> mostrar(const QString& avisar, const QString& avisar1, QWidget* parent = nullptr);

private:
    QLabel* Aviso;
    QLabel* avisar_;
    QLabel* avisar1_;
};

}  // namespace kv::fiscal
