#pragma once
// "Cadastramento de Cheques": cheques of other issuers received on a
// customer's agreement account, typed one after the other.

#include "closing/cheque.h"
#include "closing/screens/contexto_dados.h"
#include "closing/screens/janela_dados.h"

class QCheckBox;
class QLineEdit;
class QTableWidget;

namespace kv::closing {

class Tfrmcheque : public JanelaDados {
    Q_OBJECT
public:
    // `convenio` is the account's customer, 0 when none was given.
    static void cadastrar(QWidget* parent, ContextoDados& ctx, int convenio);

    Tfrmcheque(ContextoDados& ctx, int convenio, QWidget* parent = nullptr);
    ~Tfrmcheque() override;

    void escolher_forma();

public slots:
    // "Salvar": the cheque is booked and the fields wait for the next one.
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void emitente_enter();
    void limpar();
    Cheque cheque() const;

    ContextoDados& ctx_;
    int convenio_;
    QLineEdit* edtcnpj;
    QLineEdit* edtie;
    QLineEdit* edtnome;
    QLineEdit* edtendereco;
    QLineEdit* edtbairro;
    QLineEdit* edtcidade;
    QLineEdit* edtfone;
    QLineEdit* edtdata;
    QLineEdit* edtdescricao;
    QLineEdit* edtdocumento;
    QLineEdit* edtvalor;
    QLineEdit* edtvencimento;
    QLineEdit* edtcodigobanco;
    QLineEdit* edtbanco;
    QLineEdit* edtforma;
    QCheckBox* cbretardo;
    QTableWidget* dbgridcheques;
};

} // namespace kv::closing
