/*
 * Codes, resolves and saves a person's row of TALDA_RH.FUNCIONARIO. CodigoNovaPessoa and
 * FpasDaEmpresa supply values for the caller to place, while ResolveCodigosPessoa writes the ids
 * into the row itself, so it has to run before the row is saved. GravaLinhaPessoa then copies in
 * the party's data and saves inside the party's transaction. The two statement builders share the
 * :NASCIMENTO_ENTIDADE parameter, which does not follow its column's name and has to be supplied
 * under that one.
 */
#include "roles/LinhaPessoa.h"

#include "db/Query.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "roles/TelaPapel.h"

namespace roles {

bool SemTextoPessoa(const plat::Field& f) {
    return f.isNull() || f.asString().trimmed().isEmpty();
}

qint64 CodigoNovaPessoa(const plat::Value& idEntidade) {
    plat::Query existe;
    existe.sql().setText(
        QStringLiteral("SELECT COUNT(*) FROM TALDA_RH.FUNCIONARIO WHERE ID_ENTIDADE = "
                       "CAST(:ID_ENTIDADE AS numeric)"));
    existe.paramByName(QStringLiteral("ID_ENTIDADE")).setValue(idEntidade);
    existe.open();
    // With party id 500 and no row yet, the new row gets 500; once a row of that party exists, the
    // next code comes from the sequence.
    return existe.field(0).asInteger() > 0
               ? frame::NextSequenceValue(QStringLiteral("TALDA_VEN.SQ_ENTIDADE"))
               : idEntidade.toInt();
}

std::pair<plat::Value, plat::Value> FpasDaEmpresa(const plat::Value& empresa) {
    plat::Query q;
    q.sql().setText(
        QStringLiteral("SELECT F.CODIGO_FPAS, F.DESCRICAO FROM TALDA_RH.PARAMETRO_FOLHA P\n"
                       "  JOIN TALDA_RH.FPAS F ON F.ID_FPAS = P.ID_FPAS\n"
                       " WHERE P.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric)"));
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
    q.open();
    if (q.isEmpty())
        return {};
    return {q.field(0).value(), q.field(1).value()};
}

void ResolveCodigosPessoa(plat::DataSet& linha) {
    static const struct {
        // The first and last names are columns of the person's row; the three between describe the
        // lookup table. They differ for the parents, whose two id and code pairs both resolve
        // through NACIONALIDADE.
        const char* id;
        const char* tabela;
        const char* colunaId;
        const char* colunaCodigo;
        const char* codigo;
    } codigos[] = {
        {"ID_OCORRENCIA_SEFIP", "TALDA_RH.OCORRENCIA_SEFIP", "ID_OCORRENCIA_SEFIP",
         "CODIGO_OCORRENCIA_SEFIP", "CODIGO_OCORRENCIA_SEFIP"},
        {"ID_FPAS", "TALDA_RH.FPAS", "ID_FPAS", "CODIGO_FPAS", "CODIGO_FPAS"},
        {"ID_ESTADO_CIVIL", "TALDA_RH.ESTADO_CIVIL", "ID_ESTADO_CIVIL", "CODIGO_ESTADO_CIVIL",
         "CODIGO_ESTADO_CIVIL"},
        {"ID_NACIONALIDADE", "TALDA_RH.NACIONALIDADE", "ID_NACIONALIDADE", "CODIGO_NACIONALIDADE",
         "CODIGO_NACIONALIDADE"},
        {"ID_NACIONALIDADE_PAI", "TALDA_RH.NACIONALIDADE", "ID_NACIONALIDADE",
         "CODIGO_NACIONALIDADE", "CODIGO_NACIONALIDADE_PAI"},
        {"ID_NACIONALIDADE_MAE", "TALDA_RH.NACIONALIDADE", "ID_NACIONALIDADE",
         "CODIGO_NACIONALIDADE", "CODIGO_NACIONALIDADE_MAE"},
        {"ID_COR_RACA", "TALDA_RH.COR_RACA", "ID_COR_RACA", "CODIGO_COR_RACA", "CODIGO_COR_RACA"},
        {"ID_VINCULO_EMPREGATICIO", "TALDA_RH.VINCULO_EMPREGATICIO", "ID_VINCULO_EMPREGATICIO",
         "CODIGO_VINCULO_EMPREGATICIO", "CODIGO_VINCULO_EMPREGATICIO"},
        {"ID_GRAU_INSTRUCAO", "TALDA_RH.GRAU_INSTRUCAO", "ID_GRAU_INSTRUCAO",
         "CODIGO_GRAU_INSTRUCAO", "CODIGO_GRAU_INSTRUCAO"},
    };
    for (const auto& c : codigos) {
        const plat::Field& codigo = Campo(linha, c.codigo);
        Campo(linha, c.id)
            .setValue(SemTextoPessoa(codigo)
                          ? plat::Value()
                          : frame::LookupValue(
                                QString::fromLatin1(c.tabela), QString::fromLatin1(c.colunaId),
                                QString::fromLatin1(c.colunaCodigo), {}, codigo.value()));
    }
}

void GravaLinhaPessoa(plat::DataSet& linha, registry::TTipoEntidade tipo) {
    registry::TEntidade snapshot;
    EntidadeAberta().PegaDadosEntidade(snapshot);
    // The party's id and name are copied only into a row in edit, and before the save below, so
    // that they are stored with it.
    if (linha.editing()) {
        Campo(linha, "ID_ENTIDADE").setValue(plat::Value(qint64(snapshot.ID)));
        Campo(linha, "NOME").setValue(snapshot.Nome);
    }
    // A transaction already open is joined, not restarted, so the row and the party's pending
    // changes are committed together.
    if (!frame::db().inTransaction())
        frame::db().startTransaction();
    registry::GravaPapelEntidade(linha, tipo);
    EntidadeAberta().ConfirmaTransacaoEntidade();
}

// Columns A and B give "(A, B, DATA_NASCIMENTO, ...)" and "(:A, :B, :NASCIMENTO_ENTIDADE, 0)". The
// list must not be empty, nor hold the two columns added here.
QString InsertLinhaPessoa(const QStringList& colunas) {
    return QStringLiteral(
               "INSERT INTO TALDA_RH.FUNCIONARIO (%1, DATA_NASCIMENTO, "
               "ALTERAR_FINANCEIRO_MATRICULA)\n"
               "VALUES (:%2, :NASCIMENTO_ENTIDADE, 0)")
        .arg(colunas.join(QStringLiteral(", ")), colunas.join(QStringLiteral(", :")));
}

QString UpdateLinhaPessoa(const QStringList& colunas) {
    QStringList pares;
    for (const QString& c : colunas) {
        pares << (c == QLatin1String("LIBERACAO_MODO")
                      ? QStringLiteral("LIBERACAO_MODO = COALESCE(:LIBERACAO_MODO, 'N')")
                      : c + QStringLiteral(" = :") + c);
    }
    // The key is matched through its own OLD_ parameter, so the row is still found when the listed
    // columns include CODIGO_FUNCIONARIO with a new value.
    return QStringLiteral(
               "UPDATE TALDA_RH.FUNCIONARIO\n"
               "   SET DATA_NASCIMENTO = :NASCIMENTO_ENTIDADE,\n       %1\n"
               " WHERE CODIGO_FUNCIONARIO = :OLD_CODIGO_FUNCIONARIO")
        .arg(pares.join(QStringLiteral(",\n       ")));
}

}  // namespace roles
