#pragma once

// The PIX screen ("Comunicação com PAYER", title "PIX - Comunicando"): the
// charge's QR code while its status is polled, or a refund being followed;
// ENTER retries, ESC cancels. With a second monitor and `tela2_pix` the
// customer sees a copy (Tfrmpix_tela2).

#include "payments/pix/configuracao_pix.h"
#include "payments/pix/fluxo_pagamento_pix.h"
#include "payments/pix/visor_pix.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace kv::payments {

class Tfrmpix_tela2;

// Prints a tagged report on the receipt printer ("</ce>", "<qrcode>"...).
using ImprimirRelatorioPix = std::function<void(const QString& relatorio)>;

class Tfrmpix : public QDialog, public VisorPix {
    Q_OBJECT
public:
    Tfrmpix(FluxoPagamentoPix& fluxo, const ConfiguracaoPix& config, ImprimirRelatorioPix imprimir,
            const QString& forma, double valor, QWidget* parent = nullptr);
    ~Tfrmpix() override;

    // Shows the charge created by the flow and waits for its outcome.
    void exec_pagamento();
    // Requests the refund of the received PIX and waits for its outcome.
    void exec_devolucao(const QString& e2e, const QString& valor);

    QString mensagem() const;
    bool botoes_visiveis() const;
    const QImage& imagem_qrcode_atual() const { return imagem_; }
    Tfrmpix_tela2* segunda_tela() const { return tela2_; }

    void mostrar_mensagem(const QString& texto) override;
    void mostrar_tempo(int segundos) override;
    void mostrar_botoes() override;
    void mostrar_qrcode(const QString& brCode) override;
    void aviso_temporizado(const QString& texto, int segundos) override;
    void fechar_segunda_tela() override;
    void fechar() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    FluxoPagamentoPix& fluxo_;
    ConfiguracaoPix config_;
    ImprimirRelatorioPix imprimir_;
    std::function<void()> inicio_;
    bool primeira_abertura = true;
    bool encerrado_ = false;
    QImage imagem_;
    QLabel* lb_tempo;
    QLabel* pnmensagem;
    QLabel* qrcode;
    QPushButton* bttentar;
    QPushButton* btcancelar;
    Tfrmpix_tela2* tela2_ = nullptr;
};

} // namespace kv::payments
