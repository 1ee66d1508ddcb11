#pragma once

#include "payments/entrada_manual_cartao.h"
#include "platform/alerts.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace kv::payments {

// "Digitação dos dados da transação por cartão": the data of a card charged
// on a stand-alone machine. Enter moves from the CNPJ to the brand, to the
// authorisation number and then confirms; F2 and F3 choose the kind of
// integration; Esc cancels.
class Tfrmpos : public QDialog {
    Q_OBJECT
public:
    Tfrmpos(const QString& forma, double valor, const DadosCartaoManual& iniciais, platform::Alerts& alerts,
            QWidget* parent = nullptr);

    bool definido = false;
    DadosCartaoManual dados() const;

protected:
    bool eventFilter(QObject* objeto, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool tecla(QObject* campo, int tecla);
    void confirmar();

    platform::Alerts& alerts_;
    QLineEdit* edtcnpj;
    QComboBox* cbbandeira;
    QLineEdit* edtautorizacao;
    QRadioButton* rbtef;
    QRadioButton* rbpos;
};

// Opens the window for the form; when confirmed, appends its payment line.
// True when a line was added.
bool digitar_dados_cartao(QWidget* parent, data::Connection& local, data::Connection& shared,
                          const platform::Clock& clock, platform::Alerts& alerts, const QString& forma, double valor);

} // namespace kv::payments
