#pragma once
// The mark a closing leaves in the terminal's "temp" folder while its sale
// may already be recorded in the shop's data but its working tables are not
// yet empty. The two live in different databases, so no one transaction can
// cover both; after a crash the mark tells whether the sale still on screen
// was in fact recorded.

#include <QString>

#include <optional>

namespace kv::closing {

class MarcaFechamento {
public:
    explicit MarcaFechamento(const QString& pastaTemp);

    // Written and synced before the journal runs. Throws data::ScriptError
    // when it cannot be: the closing must not run without it.
    void grava(qint64 numero);
    void remove();
    // The sale number of a closing that did not finish.
    std::optional<qint64> pendente() const;

private:
    QString arquivo_;
};

} // namespace kv::closing
