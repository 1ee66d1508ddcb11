#pragma once

#include "payments/modulo_tef.h"
#include "payments/operacao_paygo.h"
#include "payments/telas_tef.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

namespace kv::payments {

// "Comunicação com PAYER": one operation of the card interface per opening
// (`tipo` 0 payment, 1 administrative, 2 cancellation). While it runs, this
// screen answers the interface's messages, menus, fields and QR codes. A
// rejected payment may be retried with Enter; Esc closes with the outcome so
// far.
class Tfrmtefpaygo : public QDialog, public TelasTef {
    Q_OBJECT
public:
    enum Tipo { Pagamento = 0, Administrativo = 1, Cancelamento = 2 };

    Tfrmtefpaygo(ModuloTef& modulo, data::Connection& shared, Tipo tipo, QWidget* parent = nullptr);
    ~Tfrmtefpaygo() override;

    TTEF_PAYGO_Req pagamento_TEF;
    PedidoCancelamentoTef pagamento_TEF_resposta;  // input of a cancellation
    int tempo = 0;

    void mensagem(const QString& texto) override;
    void alerta_temporizado(const QString& texto, int segundos) override;
    int menu(const QString& titulo, const QStringList& opcoes) override;
    std::optional<QString> campo(const PerguntaCampo& pergunta) override;
    void qrcode(const QString& texto) override;
    void processar_eventos() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ativar();
    void pagar();
    void depois_do_pagamento();
    void tick();

    ModuloTef& modulo_;
    OperacaoPaygo operacao_;
    Tipo tipo_;
    bool ativado_ = false;
    QLabel* pnmensagem;
    QLabel* pnforma;
    QLabel* pnvalor;
    QLabel* lb_tempo;
    QLabel* imagem_qrcode_;
    QPushButton* bttentar;
    QPushButton* btcancelar;
    QTimer* timer;
};

} // namespace kv::payments
