#include "roles/DonoPessoa.h"

#include <QHash>

namespace roles {

namespace {

// Only the employee screen answers to its own name; every other name means
// the third party's.
QString chave(const QString& entidade) {
    return entidade == QLatin1String("Funcionario") ? entidade : QStringLiteral("Terceiro");
}

QHash<QString, TDonoPessoa*>& abertos() {
    static QHash<QString, TDonoPessoa*> mapa;
    return mapa;
}

}  // namespace

TDonoPessoa::TDonoPessoa(const QString& entidade) : entidade_(entidade) {
    abertos().insert(chave(entidade_), this);
}

TDonoPessoa::~TDonoPessoa() {
    const QString k = chave(entidade_);
    if (abertos().value(k) == this)
        abertos().remove(k);
}

TDonoPessoa* TDonoPessoa::Aberto(const QString& entidade) {
    return abertos().value(chave(entidade));
}

}  // namespace roles
