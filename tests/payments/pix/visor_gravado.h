/*
 * A VisorPix that records each call instead of drawing, so tests can check what the PIX flow
 * displayed. Messages and timed notices accumulate in call order, the countdown and QR code keep
 * only their last value, and button and close calls are counted.
 */
#pragma once

// A PIX screen that records what it was told to show.

#include "payments/pix/visor_pix.h"

#include <QStringList>

namespace kv::payments::test {

class VisorGravado final : public VisorPix {
public:
    void mostrar_mensagem(const QString& texto) override { mensagens << texto; }
    void mostrar_tempo(int segundos) override { tempo = segundos; }
    void mostrar_botoes() override { ++botoes; }
    void mostrar_qrcode(const QString& brCode) override { qrcode = brCode; }
    void aviso_temporizado(const QString& texto, int segundos) override
    {
        // Stored as text plus duration; for example, a notice "X" for 3 seconds is kept as "X (3
        // s)".
        avisos << QStringLiteral("%1 (%2 s)").arg(texto).arg(segundos);
    }
    void fechar_segunda_tela() override { segundaTelaFechada = true; }
    void fechar() override { ++fechamentos; }

    QStringList mensagens;
    QStringList avisos;
    QString qrcode;
    // -1 until mostrar_tempo is first called.
    int tempo = -1;
    int botoes = 0;
    int fechamentos = 0;
    bool segundaTelaFechada = false;
};

} // namespace kv::payments::test
