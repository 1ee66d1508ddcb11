#pragma once

#include "ui/keyboard_dialog.h"
#include "sale/screens/contexto_busca.h"
#include "sale/servico_busca.h"

#include <optional>
#include <vector>

class QLineEdit;
class QRadioButton;
class QTableWidget;

namespace kv::sale {

// "Pesquisa em Serviços": the service register by description, code or
// group. Keys typed on the list go to "Procurar por": the list moves to the
// first description that begins with the text, or else keeps the services
// that have every word of it.
class Tfrmbuscaserv : public app::KeyboardDialog {
    Q_OBJECT
public:
    // The `codigo` of the chosen service; nothing when the operator goes back.
    static std::optional<int> escolher(QWidget* parent, ContextoBusca& contexto);

    explicit Tfrmbuscaserv(ContextoBusca& contexto, QWidget* parent = nullptr);

    std::optional<int> escolhido() const;

public slots:
    void done(int resultado) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void procurar(const QString& texto);
    void ordenar(OrdemServico ordem);
    void mostrar(std::vector<Servico> servicos, bool filtrada, int linha);
    QString arquivo_layout() const;

    ContextoBusca& contexto_;
    OrdemServico ordem_ = OrdemServico::Descricao;
    std::vector<Servico> servicos_;
    bool filtrada_ = false;
    QLineEdit* edtprocura;
    QRadioButton* rbcodigo;
    QRadioButton* rbdescricao;
    QRadioButton* rbgrupo;
    QTableWidget* dbgridserv;
};

} // namespace kv::sale
