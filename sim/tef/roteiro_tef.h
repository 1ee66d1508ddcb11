#pragma once
// What the simulated card client does in one payment: the dialogue it holds
// through the callbacks, then its answer.

#include <QString>
#include <QStringList>

#include <vector>

namespace kv::sim::tef {

struct PassoTef {
    enum class Tipo { Mensagem, MensagemTemporizada, Menu, Campo, CampoMascarado, CampoValor, QrCode, Aguardar };
    Tipo tipo = Tipo::Mensagem;
    QString texto;        // message, title, question or QR text
    QStringList opcoes;   // Menu
    int minimo = 0;       // Campo*
    int maximo = 0;
};

struct RoteiroTef {
    std::vector<PassoTef> passos;
    bool aprovar = true;
    QString motivo_recusa = QStringLiteral("TRANSACAO NEGADA");
    QString bandeira = QStringLiteral("VISA");
    QString rede = QStringLiteral("REDE");
    // The transaction stays pending until the terminal confirms it.
    bool pede_confirmacao = true;
};

// A credit or debit payment as the demo's operator meets it: a menu, the
// card's last digits typed masked, then the approval.
RoteiroTef roteiro_padrao();
// A digital-wallet payment: the QR code the customer reads.
RoteiroTef roteiro_qrcode();

} // namespace kv::sim::tef
