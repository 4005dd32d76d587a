#include "boleto/U_Rel_DivergenciaHomologacao.h"

#include "frame/U_TALDA.h"
#include "frame/forms/U_Preview.h"

namespace boleto {

namespace {

const char* const kSqlDivergencia =
    R"SQL(SELECT '(' || LPAD(CAST(E.CODIGO_EMPRESA AS VARCHAR), 2, '0') || ')' || E.RAZAO_SOCIAL EMPRESA,
       B.CODIGO_BANCO || ' - ' || B.NOME BANCO,
       A.CODIGO_AGENCIA || ' - ' || A.NOME AGENCIA,
       C.NUMERO_CONTA || '-' || C.DIGITO_CONTA || ' - ' || C.NOME CONTA_CORRENTE,
       EC.ID_ESPECIE_COBRANCA || ' - ' || EC.DESCRICAO ESPECIE_COBRANCA,
       'Homologado' CAMPO_ALTERADO,
       CAST(NVL(H.HOMOLOGADO, 0) AS VARCHAR) VALOR_ANTIGO,
       '1' VALOR_NOVO
  FROM TALDA_FIN.HOMOLOGACAO_BOLETO H
  JOIN TALDA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = H.SEQUENCIAL_CONTA_CORRENTE
  JOIN TALDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA
  JOIN TALDA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = H.ID_ESPECIE_COBRANCA
  JOIN TALDA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA
  JOIN TALDA_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO
 WHERE NVL(H.HOMOLOGADO, 0) <> 1
 ORDER BY CAMPO_ALTERADO, 1, 2, 4)SQL";

}  // namespace

TF_Rel_DivergenciaHomologacao::TF_Rel_DivergenciaHomologacao(QWidget* owner)
    : forms::TF_Print_Form5(owner) {
    setObjectName(QStringLiteral("F_Rel_DivergenciaHomologacao"));
    setCaption(QStringLiteral("Divergências Homologação Boleto"));
    Q_DivergenciaHomologacaoBoleto = std::make_unique<plat::Query>();
    Q_DivergenciaHomologacaoBoleto->setName(QStringLiteral("Q_DivergenciaHomologacaoBoleto"));
    Q_DivergenciaHomologacaoBoleto->sql().setText(QString::fromUtf8(kSqlDivergencia));
    montaRelatorio();
}

TF_Rel_DivergenciaHomologacao::~TF_Rel_DivergenciaHomologacao() = default;

void TF_Rel_DivergenciaHomologacao::montaRelatorio() {
    using namespace plat::report;
    ppR_DivergenciaHomologacao = std::make_unique<Report>();
    Report& r = *ppR_DivergenciaHomologacao;
    r.title = QStringLiteral("Divergências Homologação Boleto");
    r.dataSet = Q_DivergenciaHomologacaoBoleto.get();
    const double w = r.contentWidth();
    Band& header = r.addBand(BandKind::PageHeader, QStringLiteral("Cabecalho"), 30);
    Label& titulo =
        header.addLabel(QStringLiteral("ppLbl_TituRelatorio"), QRectF(0, 0, w, 22), r.title);
    titulo.font.setPointSize(12);
    titulo.font.setBold(true);
    titulo.alignment = Qt::AlignHCenter;
    Band& detail = r.addBand(BandKind::Detail, QStringLiteral("Detalhe"), 100);
    const struct {
        const char* rotulo;
        const char* campo;
    } linhas[] = {{"Empresa:", "EMPRESA"},
                  {"Banco:", "BANCO"},
                  {"Agência:", "AGENCIA"},
                  {"Conta Corrente:", "CONTA_CORRENTE"},
                  {"Espécie Cobrança:", "ESPECIE_COBRANCA"}};
    double y = 0;
    for (const auto& l : linhas) {
        detail
            .addLabel(QStringLiteral("ppLbl_%1").arg(QLatin1String(l.campo)), QRectF(0, y, 110, 14),
                      QString::fromUtf8(l.rotulo))
            .font.setBold(true);
        detail.addDataText(QStringLiteral("ppDB_%1").arg(QLatin1String(l.campo)),
                           QRectF(112, y, w - 112, 14), Q_DivergenciaHomologacaoBoleto.get(),
                           QLatin1String(l.campo));
        y += 14;
    }
    const struct {
        const char* titulo;
        const char* campo;
    } colunas[] = {{"Campo Alterado", "CAMPO_ALTERADO"},
                   {"Valor Antigo", "VALOR_ANTIGO"},
                   {"Valor Novo", "VALOR_NOVO"}};
    double x = 0;
    for (const auto& c : colunas) {
        detail
            .addLabel(QStringLiteral("ppLbl_%1").arg(QLatin1String(c.campo)),
                      QRectF(x, y + 2, w / 3, 14), QString::fromUtf8(c.titulo))
            .font.setBold(true);
        detail.addDataText(QStringLiteral("ppDB_%1").arg(QLatin1String(c.campo)),
                           QRectF(x, y + 16, w / 3 - 4, 14), Q_DivergenciaHomologacaoBoleto.get(),
                           QLatin1String(c.campo));
        x += w / 3;
    }
    Band& footer = r.addBand(BandKind::PageFooter, QStringLiteral("Rodape"), 20);
    footer.addLabel(QStringLiteral("ppabl_USUARIO"), QRectF(0, 2, w / 2, 16), QString());
    SysData& pagina =
        footer.add<SysData>(QStringLiteral("ppSysPagina"), QRectF(w / 2, 2, w / 2, 16));
    pagina.data = SysData::Data::PageNumber;
    pagina.prefix = QStringLiteral("Página: ");
    pagina.alignment = Qt::AlignRight;
}

void TF_Rel_DivergenciaHomologacao::Pr_ImprimeDivergenciaHomologacao() {
    plat::Query& q = *Q_DivergenciaHomologacaoBoleto;
    q.close();
    q.open();
    ppR_DivergenciaHomologacao->findItemAs<plat::report::Label>(QStringLiteral("ppabl_USUARIO"))
        ->caption = QStringLiteral("Usuário: ") + frame::CurrentDbUser();
    auto* preview = plat::Form::create<forms::TF_Preview>(this);
    try {
        preview->Execute(*ppR_DivergenciaHomologacao);
    } catch (...) {
        preview->release();
        q.close();
        throw;
    }
    preview->release();
    q.close();
}

}  // namespace boleto
