/*
 * Turns dataset rows into the JSON that registers boletos and the JSON that asks for their
 * print-out. Fixed lists pair a dataset column with a JSON key and a type; one routine, valor,
 * converts the field by that type and by the direction, inclusion or printing. For inclusion each
 * row becomes an object, with up to eight message lines cut from the observation once its
 * placeholders are filled in. For printing the current row gives one object, to which the boleto
 * ids are added. The lists are built once and then just read.
 */
#include "boleto/U_MapeamentoDadosPlugBoleto.h"

#include <QRegularExpression>
#include "boleto/FMXUtils.h"

#include "core/Fmt.h"
#include "db/DataSet.h"
#include "db/Query.h"

namespace boleto {

namespace {

using T = TJSONTipoCampo;
using plat::net::JsonValue;

// Without a column the key itself becomes the list text, so IndexOf can still find the entry. The
// entry keeps its empty column, which valor takes as having no field.
void add(TListaMapeamento& l, const char* coluna, const char* chave, T tipo) {
    const QString c = QString::fromLatin1(coluna);
    const QString k = QString::fromLatin1(chave);
    l.Add(c.isEmpty() ? k : c, std::make_unique<TDeDadosParaJSON>(c, k, tipo));
}

// Lists 3 to 5 name only keys.
void chaves(TListaMapeamento& l, std::initializer_list<std::pair<const char*, T>> itens) {
    // The entry gets neither column nor key, the name being the list text alone. Such a list
    // answers IndexOf, but the object builders would find no key name in its entries.
    for (const auto& [k, t] : itens)
        l.Add(QString::fromLatin1(k), std::make_unique<TDeDadosParaJSON>(QString(), QString(), t));
}

// The five lists, filled in the constructor and handed out read-only by the functions further
// down. Each list owns its entries through unique_ptr, so they live as long as this struct.
struct Mapas {
    TListaMapeamento titulo, impressao, cedente, conta, convenio;

    Mapas() {
        const T s = T::tpString;
        // Column first, JSON key second. A pair without a column, or whose column the dataset
        // lacks, still sends its key with empty text, since all but TituloValor are tpString.
        // Where both names are equal, as with TituloCodigoMulta, the value comes from a dataset
        // field that bears the key's own name.
        const std::pair<const char*, const char*> lista1[] = {
            {"LOCAL_PAGAMENTO", "TituloLocalPagamento"},
            {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero"},
            {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV"},
            {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero"},
            {"CODIGO_BANCO", "CedenteContaCodigoBanco"},
            {"CNPJ_CLIENTE", "SacadoCPFCNPJ"},
            {"EMAIL_FINANCEIRO", "SacadoEmail"},
            {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero"},
            {"BAIRRO", "SacadoEnderecoBairro"},
            {"CEP", "SacadoEnderecoCep"},
            {"CIDADE", "SacadoEnderecoCidade"},
            {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento"},
            {"ENDERECO", "SacadoEnderecoLogradouro"},
            {"SacadoEnderecoPais", "SacadoEnderecoPais"},
            {"UF", "SacadoEnderecoUf"},
            {"NOME_CLIENTE", "SacadoNome"},
            {"SacadoTelefone", "SacadoTelefone"},
            {"SacadoCelular", "SacadoCelular"},
            {"DATA_EMISSAO", "TituloDataEmissao"},
            {"DATA_VENCIMENTO", "TituloDataVencimento"},
            {"NUMERO_TITULO_BANCO", "TituloNossoNumero"},
            {"NUMERO_TITULO", "TituloNumeroDocumento"},
            {"VALOR", "TituloValor"},
            {"ACEITE_COBRANCA", "TituloAceite"},
            {"TituloDocEspecie", "TituloDocEspecie"},
            {"", "TituloCodDesconto"},
            {"DATA_DESCONTO", "TituloDataDesconto"},
            {"DESCONTO", "TituloValorDescontoTaxa"},
            {"", "TituloCodDesconto2"},
            {"", "TituloDataDesconto2"},
            {"", "TituloValorDescontoTaxa2"},
            {"", "TituloCodigoJuros"},
            {"", "TituloDataJuros"},
            {"", "TituloValorJuros"},
            {"TituloCodigoMulta", "TituloCodigoMulta"},
            {"TituloDataMulta", "TituloDataMulta"},
            {"MULTA", "TituloValorMultaTaxa"},
            {"TituloCodProtesto", "TituloCodProtesto"},
            {"DIAS_PROTESTO", "TituloPrazoProtesto"},
            {"", "TituloCodBaixaDevolucao"},
            {"", "TituloPrazoBaixa"},
            {"", "TituloSacadorAvalista"},
            {"", "TituloSacadorAvalistaEndereco"},
            {"", "TituloSacadorAvalistaCidade"},
            {"", "TituloSacadorAvalistaCEP"},
            {"", "TituloSacadorAvalistaUF"},
            {"", "TituloInscricaoSacadorAvalista"},
            {"", "TituloEmissaoBoleto"},
            {"", "TituloCategoria"},
            {"", "TituloPostagemBoleto"},
            {"", "TituloCodEmissaoBloqueto"},
            {"", "TituloOutrosAcrescimos"},
            {"", "TituloInformacoesAdicionais"},
            {"", "TituloInstrucoes"},
            {"", "TituloParcela"},
            {"", "TituloVariacaoCarteira"},
            {"", "TituloCodigoReferencia"},
            {"", "TituloTipoCobranca"},
        };
        // TituloValor alone is tpMoney, so it goes out as grouped text with two decimals, and as 0
        // when the dataset has no VALOR column.
        for (const auto& [coluna, chave] : lista1)
            add(titulo, coluna, chave,
                QLatin1String(chave) == QLatin1String("TituloValor") ? T::tpMoney : s);

        // A null or missing column gives 0 here, by the tpInteger case of valor.
        add(impressao, "TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", T::tpInteger);

        chaves(cedente, {{"CedenteRazaoSocial", s},
                         {"CedenteNomeFantasia", s},
                         {"CedenteCPFCNPJ", s},
                         {"CedenteEnderecoLogradouro", s},
                         {"CedenteEnderecoNumero", s},
                         {"CedenteEnderecoComplemento", s},
                         {"CedenteEnderecoBairro", s},
                         {"CedenteEnderecoCEP", s},
                         {"CedenteEnderecoCidadeIBGE", s},
                         {"CedenteTelefone", s},
                         {"CedenteEmail", s}});
        chaves(conta, {{"ContaCodigoBanco", s},
                       {"ContaAgencia", s},
                       {"ContaAgenciaDV", s},
                       {"ContaNumero", s},
                       {"ContaNumeroDV", s},
                       {"ContaTipo", s},
                       {"ContaCodigoBeneficiario", s},
                       {"ContaCodigoEmpresa", s},
                       {"ContaValidacaoAtiva", T::tpBoolean},
                       {"ContaImpressaoAtualizada", T::tpBoolean}});
        chaves(convenio, {{"ConvenioNumero", s},
                          {"ConvenioDescricao", s},
                          {"ConvenioCarteira", s},
                          {"ConvenioEspecie", s},
                          {"ConvenioPadraoCNAB", s},
                          {"ConvenioReiniciarDiariamente", T::tpBoolean},
                          {"ConvenioNumeroRemessa", s},
                          {"ConvenioUtilizaVan", T::tpBoolean},
                          {"Conta", T::tpInteger},
                          {"ConvenioDensidaDeRemessa", T::tpInteger},
                          {"ConvenioApiId", s},
                          {"ConvenioApiKey", s},
                          {"ConvenioApiSecret", s},
                          {"ConvenioEstacao", s},
                          {"ConvenioNossoNumeroBanco", T::tpBoolean}});
    }
};

// Built with the module's other globals when it loads, freed when it unloads.
const Mapas mapas;

// A field's text as the old run time showed it: dates "dd/mm/yyyy" (with the
// time when there is one), numbers with a decimal comma.
QString textoCampo(const plat::Field& f) {
    // Null is caught before the type is looked at, so a null number gives empty text and not a
    // zero.
    if (f.isNull())
        return QString();
    switch (f.dataType()) {
        case plat::FieldType::Date:
        case plat::FieldType::DateTime:
            return plat::fmt::dateTimeToStr(f.asDateTime());
        case plat::FieldType::Float:
        case plat::FieldType::Currency:
            return plat::fmt::formatFloat(QString(), f.asCurrency());
        default:
            return f.asString();
    }
}

bool ehFloat(const plat::Field& f) {
    return f.dataType() == plat::FieldType::Float || f.dataType() == plat::FieldType::Currency;
}

// The value of one entry on the current row; false leaves the key out.
bool valor(const plat::DataSet& d, const TDeDadosParaJSON& e, bool inclusao, JsonValue& out) {
    // f is null both for an entry without a column and for a column the dataset does not have. The
    // types below then choose their own default, such as empty text, 0 or false.
    const plat::Field* f =
        e.NomeColunaDataSet().isEmpty() ? nullptr : d.findField(e.NomeColunaDataSet());
    switch (e.TipoDoCampoJSON()) {
        case T::tpString: {
            QString t = f ? textoCampo(*f) : QString();
            // For inclusion the capital A with an acute accent loses it, so "ÁGUA" goes out as
            // "AGUA"; other accented letters pass unchanged.
            if (inclusao)
                t.replace(QChar(0x00C1), QLatin1Char('A'));
            out = JsonValue::string(t);
            return true;
        }
        case T::tpNumeric:
            // A missing column gives 0, an integer field keeps its own digits and a decimal one
            // depends on the direction. Another field type, such as text, returns false and the
            // key is left out.
            if (!f) {
                out = JsonValue::integer(0);
            } else if (f->dataType() == plat::FieldType::Integer) {
                out = f->isNull() ? JsonValue::integer(0) : JsonValue::number(f->asString());
            } else if (ehFloat(*f)) {
                const QString t = textoCampo(*f);
                // Inclusion gets the displayed text, which is empty for null; printing gets a real
                // JSON number, with 0 for null.
                out = inclusao ? JsonValue::string(t)
                               : JsonValue::number(f->isNull() ? QStringLiteral("0")
                                                               : f->asCurrency().toPlainString());
            } else {
                return false;
            }
            return true;
        case T::tpInteger:
            out = JsonValue::integer(f && !f->isNull() ? f->asInteger() : 0);
            return true;
        case T::tpBoolean:
            out = JsonValue::boolean(f && !f->isNull() && f->asBoolean());
            return true;
        case T::tpDate:
        case T::tpDateTime: {
            // An empty date still returns true, so the key stays in the object with a default
            // JsonValue instead of being dropped.
            if (!f || textoCampo(*f).trimmed().isEmpty()) {
                out = JsonValue();
                return true;
            }
            // With a time, the two directions differ in one character, the one before the
            // milliseconds. 5 March 2025 at 14:07:09.012 becomes "05-03-2025T14:07:09.012" for
            // inclusion and "05-03-2025T14:07:09:012" for printing. Minutes are nn, because mm is
            // the month.
            const QString formato = e.TipoDoCampoJSON() == T::tpDate ? QStringLiteral("dd-mm-yyyy")
                                    : inclusao ? QStringLiteral("dd-mm-yyyy\"T\"hh:nn:ss.zzz")
                                               : QStringLiteral("dd-mm-yyyy\"T\"hh:nn:ss:zzz");
            out = JsonValue::string(plat::fmt::formatDateTime(formato, f->asDateTime()));
            return true;
        }
        case T::tpMoney:
            // Money is written for inclusion alone; for printing the key is left out.
            if (!inclusao)
                return false;
            if (!f) {
                out = JsonValue::integer(0);
                return true;
            }
            // A field that is not decimal is left out, not converted: with an integer VALOR column
            // the object would have no TituloValor.
            if (!ehFloat(*f))
                return false;
            out = JsonValue::string(
                plat::fmt::formatFloat(QStringLiteral("#,##0.00"), f->asCurrency()));
            return true;
    }
    return false;
}

// The title's invoice, order, client and agent for the observation text.
struct DadosObservacao {
    // Texts ready to be put in; a null field gives an empty one, so its placeholder vanishes.
    QString nota, pedido, cliente, agente;
    // Tells a look-up that ran, even without finding a row, from one that failed: with true the
    // placeholders are replaced, with false they stay.
    bool lido = false;
};

// The two inner SELECTs each take the title's first link, by id, that has an invoice or an order,
// so the two numbers may come from different links. With link 1 on order 80 and link 2 on invoice
// 900, both 80 and 900 are found.
DadosObservacao lerDadosObservacao(const plat::Value& titulo) {
    DadosObservacao d;
    try {
        plat::Query q;
        q.sql().setText(QStringLiteral(
            "SELECT (SELECT ns.numero_nota FROM talda_fin.relacionamento_titulo_receber rel "
            "          JOIN talda_mat.nota_saida ns ON ns.sequencial_nota_saida = "
            "rel.sequencial_nota_saida "
            "         WHERE rel.sequencial_titulo_receber = tr.sequencial_titulo_receber "
            "         ORDER BY rel.id_relacionamento_titulo_receb LIMIT 1) nota_saida, "
            "       (SELECT pd.numero_pedido FROM talda_fin.relacionamento_titulo_receber rel "
            "          JOIN talda_ven.pedido pd ON pd.sequencial_pedido = rel.sequencial_pedido "
            "         WHERE rel.sequencial_titulo_receber = tr.sequencial_titulo_receber "
            "         ORDER BY rel.id_relacionamento_titulo_receb LIMIT 1) numero_pedido, "
            "       tr.codigo_cliente, tr.codigo_representante "
            "  FROM talda_fin.titulo_receber tr "
            " WHERE tr.sequencial_titulo_receber = :TITULO"));
        q.paramByName(QStringLiteral("TITULO")).setValue(titulo);
        q.open();
        if (!q.isEmpty()) {
            d.nota = textoCampo(q.fieldByName(QStringLiteral("NOTA_SAIDA")));
            d.pedido = textoCampo(q.fieldByName(QStringLiteral("NUMERO_PEDIDO")));
            d.cliente = textoCampo(q.fieldByName(QStringLiteral("CODIGO_CLIENTE")));
            d.agente = textoCampo(q.fieldByName(QStringLiteral("CODIGO_REPRESENTANTE")));
        }
        // Set last, so an exception at an earlier step leaves it false.
        d.lido = true;
    } catch (const std::exception&) {
        // A failing look-up leaves its placeholders in the text.
    }
    return d;
}

// A missing or null column counts as zero, so the observation can be made up from a dataset that
// lacks it.
plat::Currency moeda(const plat::DataSet& d, const char* coluna) {
    const plat::Field* f = d.findField(QString::fromLatin1(coluna));
    return f && !f->isNull() ? f->asCurrency() : plat::Currency();
}

// Gives the observation for the current row of boletos, whose cursor it does not move. obs is
// closed and opened again on each call, so its text is read anew for each row.
QString observacaoDaLinha(plat::DataSet& boletos, plat::DataSet& obs) {
    obs.close();
    obs.open();
    const plat::Field* o = obs.findField(QStringLiteral("OBSERVACAO_BOLETO"));
    QString texto = o && !obs.isEmpty() ? o->asString() : QString();
    // Blank text ends the work here and spares the title's look-up in the database.
    if (texto.trimmed().isEmpty())
        return texto;
    // Without the key column the look-up is skipped and lido stays false, so its four placeholders
    // remain in the text.
    const plat::Field* chave = boletos.findField(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"));
    const DadosObservacao dados = chave ? lerDadosObservacao(chave->value()) : DadosObservacao{};
    if (dados.lido) {
        texto.replace(QStringLiteral("<numero nota>"), dados.nota);
        texto.replace(QStringLiteral("<numero pedido>"), dados.pedido);
        texto.replace(QStringLiteral("<codigo cliente>"), dados.cliente);
        texto.replace(QStringLiteral("<codigo agente>"), dados.agente);
    }
    const plat::Currency abatimento = moeda(boletos, "DESCONTO_ABATIMENTO");
    texto.replace(QStringLiteral("<valor abatimento>"),
                  abatimento > plat::Currency()
                      ? QStringLiteral(" Conceder Abatimento de R$") +
                            plat::fmt::formatFloat(QStringLiteral(",0.00"), abatimento) +
                            QStringLiteral(" sobre o Valor do Título")
                      : QString());
    texto.replace(
        QStringLiteral("<valor_multa>"),
        plat::fmt::formatFloat(QStringLiteral("####0.00"), moeda(boletos, "VALOR_MULTA")));
    // Zero, null or a missing column removes the placeholder; 5 gives "Sujeito a Protesto após 5
    // dias do Vencimento".
    const plat::Field* dias = boletos.findField(QStringLiteral("DIAS_PROTESTO"));
    const qint64 nDias = dias && !dias->isNull() ? dias->asInteger() : 0;
    texto.replace(QStringLiteral("<dias protesto>"),
                  nDias > 0 ? QStringLiteral("Sujeito a Protesto após ") + QString::number(nDias) +
                                  QStringLiteral(" dias do Vencimento")
                            : QString());
    return texto;
}

}  // namespace

// Takes over the entry. The builders walk the list in the order of adding, and a text already
// present is not refused.
void TListaMapeamento::Add(const QString& texto, std::unique_ptr<TDeDadosParaJSON> entrada) {
    itens_.emplace_back(texto, std::move(entrada));
}

// Linear search that ignores case; among equal texts the first one wins, and -1 means not found.
int TListaMapeamento::IndexOf(const QString& texto) const {
    for (size_t i = 0; i < itens_.size(); ++i)
        if (itens_[i].first.compare(texto, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// Refers to the module's global list, so it must not be used after the module unloads, nor from
// another file's global initialiser, which may run before the lists are built. The same holds for
// the four functions that follow.
const TListaMapeamento& MapeamentoTitulo() {
    return mapas.titulo;
}
const TListaMapeamento& MapeamentoImpressao() {
    return mapas.impressao;
}
const TListaMapeamento& MapeamentoCedente() {
    return mapas.cedente;
}
const TListaMapeamento& MapeamentoConta() {
    return mapas.conta;
}
const TListaMapeamento& MapeamentoConvenio() {
    return mapas.convenio;
}

// Cuts the text at its full stops into eight entries, or none for blank text. "Pague no banco.
// Multa de 2%." gives those two sentences and six empty strings. Only text closed by a full stop
// makes a line.
QStringList LinhasMensagem(const QString& observacao) {
    QStringList linhas;
    if (observacao.trimmed().isEmpty())
        return linhas;
    QString texto = observacao;
    // Breaks are taken out with no space in their place, so a sentence may run over several input
    // lines.
    texto.remove(QLatin1Char('\r'));
    texto.remove(QLatin1Char('\n'));
    for (int k = 0; k < 8; ++k) {
        const int p = texto.indexOf(QLatin1Char('.'));
        if (p < 0) {
            // Fills the list up to eight entries, so an index is always the message number less
            // one.
            linhas << QString();
            continue;
        }
        linhas << TFMXUtils::RemoveAcento(texto.left(p + 1).trimmed().left(70));
        // Takes off the whole sentence, not just the 70 characters kept: of one with 100
        // characters the last 30 are dropped and do not run on into the next line.
        texto.remove(0, p + 1);
    }
    return linhas;
}

// Walks boletos from its first row to the end and leaves the cursor there, so the caller's
// position is lost. A dataset without rows gives an empty vector, and a null observacao gives
// objects without messages.
std::vector<JsonValue> MontarObjetosBoletos(plat::DataSet& boletos, const TListaMapeamento& mapa,
                                            plat::DataSet* observacao) {
    std::vector<JsonValue> objetos;
    boletos.first();
    while (!boletos.eof()) {
        JsonValue o = JsonValue::object();
        for (int i = 0; i < mapa.Count(); ++i) {
            const TDeDadosParaJSON& e = mapa.Entrada(i);
            JsonValue v;
            // False from valor means no key at all, which is not the same as a key with empty
            // text.
            if (valor(boletos, e, true, v))
                o.insert(e.NomeColunaAPI(), std::move(v));
        }
        if (observacao) {
            // Message keys count from 1 with two digits: index 0 becomes TituloMensagem01 and
            // index 7 TituloMensagem08. Empty lines add no key.
            const QStringList linhas = LinhasMensagem(observacaoDaLinha(boletos, *observacao));
            for (int k = 0; k < linhas.size(); ++k)
                if (!linhas[k].isEmpty())
                    o.insert(QStringLiteral("TituloMensagem%1").arg(k + 1, 2, 10, QLatin1Char('0')),
                             JsonValue::string(linhas[k]));
        }
        objetos.push_back(std::move(o));
        boletos.next();
    }
    return objetos;
}

// A null dataset gives an empty string, while one without rows gives the text of an empty array.
QString MontarJsonBoletos(plat::DataSet* boletos, const TListaMapeamento& mapa,
                          plat::DataSet* observacao) {
    if (!boletos)
        return QString();
    JsonValue a = JsonValue::array();
    for (JsonValue& o : MontarObjetosBoletos(*boletos, mapa, observacao))
        a.append(std::move(o));
    return a.toText();
}

// Reads the row on which dados stands and does not move the cursor, so the caller has to place it
// first. The false passed to valor selects the printing formats.
JsonValue MontarObjetoImpressao(plat::DataSet& dados, const TListaMapeamento& mapa,
                                const QStringList& ids) {
    JsonValue o = JsonValue::object();
    for (int i = 0; i < mapa.Count(); ++i) {
        const TDeDadosParaJSON& e = mapa.Entrada(i);
        JsonValue v;
        if (valor(dados, e, false, v))
            o.insert(e.NomeColunaAPI(), std::move(v));
    }
    JsonValue boletos = JsonValue::array();
    for (const QString& bruto : ids) {
        const QString id = TFMXUtils::ReplaceCommaText(bruto).trimmed();
        // Digits go out as the number token they are, never through a double.
        static const QRegularExpression digitos(QStringLiteral("^(0|[1-9][0-9]*)$"));
        // The pattern refuses leading zeros, which a JSON number may not have: "120" goes out as
        // the number 120, while "0120" and an empty id go out as strings.
        boletos.append(digitos.match(id).hasMatch() ? JsonValue::number(id)
                                                    : JsonValue::string(id));
    }
    // Present even when there are no ids, then as an empty array.
    o.insert(QStringLiteral("Boletos"), std::move(boletos));
    return o;
}

QString MontarJsonImpressao(plat::DataSet* dados, const TListaMapeamento& mapa,
                            const QStringList& ids) {
    if (!dados)
        return QString();
    return MontarObjetoImpressao(*dados, mapa, ids).toText();
}

}  // namespace boleto
