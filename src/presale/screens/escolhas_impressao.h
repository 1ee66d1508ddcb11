#pragma once
// A window of print choices for one stored record: one button per choice,
// pressed by its digit key, and "ESC - Voltar".

#include "platform/alerts.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

class QPushButton;

namespace kv::presale {

class EscolhasImpressao : public QDialog {
    Q_OBJECT
public:
    struct Escolha {
        int tecla;  // Qt::Key_1...
        QString legenda;
        QString nome;
        bool oferecida;  // false: this terminal does not print it; the key says so
        std::function<void()> imprimir;
    };

    EscolhasImpressao(const QString& titulo, platform::Alerts& alerts, QWidget* parent);

    QPushButton* botao(const QString& nome) const;
    QPushButton* btvoltar;

protected:
    void montar(const QList<Escolha>& escolhas);
    void keyPressEvent(QKeyEvent* event) override;
    platform::Alerts& alerts_;

private:
    void pressionar(const Escolha& escolha);

    QList<QPair<Escolha, QPushButton*>> botoes_;
};

} // namespace kv::presale
