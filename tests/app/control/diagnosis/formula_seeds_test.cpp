// The seed corpora of the diagnosis-record and condition-text harnesses, made here and
// compared with the committed files (CALIDREX_WRITE_SEEDS=1 rewrites them).
#include "tests/app/control/diagnosis/formula_builder.h"
#include "tests/fixtures/seeds_corpus.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace FormulaBuilder;

namespace {

using Bytes = std::vector<uint8_t>;

void putCondition(Bytes& record, int which, const Stored& s)
{
    std::copy(s.record.begin(), s.record.end(), record.begin() + long(Tarvik::kConditionOffsets[which]));
}

void putSet(Bytes& b, uint8_t list, float v)
{
    b.push_back(list);
    uint8_t raw[4];
    std::memcpy(raw, &v, 4);
    b.insert(b.end(), raw, raw + 4);
}

Bytes withSets(Bytes record)
{
    putSet(record, 0, 30);
    putSet(record, 0, 35);
    putSet(record, 1, 31);
    putSet(record, 3, 40);
    putSet(record, 5, 20);
    return record;
}

SeedCorpus::Seeds recordSeeds()
{
    Bytes conditions(Tarvik::kDiagnosisRecordSize);
    putCondition(conditions, 0, Stored::of({number(3, 80), variable(1, 1, 1), op(2, Gt)}));
    putCondition(conditions, 1,
                 Stored::of({function(1, 1, 1), argument(2, 1, 3, 0), op(3, Ge), number(4, 5), op(5, And),
                             variable(6, 2, 2), op(7, Lt), number(8, -3)}));
    // The general condition: 60 tokens "1+1+...+1>0" with the last ten in overflow block 2.
    Stored general;
    general.header(60, 2);
    for (int i = 0; i < 60; ++i) {
        const TokenBytes t = i == 58 ? op(uint16_t(i + 1), Gt) : i % 2 == 0 ? number(uint16_t(i + 1), i == 59 ? 0 : 1)
                                                                            : op(uint16_t(i + 1), Plus);
        if (i < 50)
            general.slot(i, t);
        else
            std::memcpy(conditions.data() + Tarvik::kOverflowTableOffset + 16 * (130 + i - 50), t.data(), 16);
    }
    putCondition(conditions, 2, general);

    Bytes errors(Tarvik::kDiagnosisRecordSize);
    putCondition(errors, 0, Stored::of({variable(1, 1, 1), op(2, 15), number(3, 1)}));
    putCondition(errors, 1, Stored::of({variable(1, 1, 5), op(2, Gt), number(3, 1)}));
    putCondition(errors, 2, Stored::of({function(1, 9, 0), op(2, Gt), number(3, 1)}));

    Bytes chains(Tarvik::kDiagnosisRecordSize);
    putCondition(chains, 0, Stored::of({number(1, 1), op(2, Lt), variable(3, 4, 1), op(4, Le), number(5, 100)}));
    putCondition(chains, 1, Stored::of({number(1, 0), op(2, Divide), number(3, 0), op(4, Gt), number(5, 1)}));
    putCondition(chains, 2, Stored::of({op(1, Open), function(2, 4, 0), op(3, Minus), function(4, 2, 0), op(5, Close),
                                        op(6, Times), number(7, 2), op(8, Ne), number(9, 1e5)}));

    return {
        {"conditions", withSets(conditions)},
        {"errors", errors},
        {"chains", withSets(chains)},
        {"empty", Bytes(Tarvik::kDiagnosisRecordSize)},
        {"short", Bytes(100, 0x01)},
    };
}

SeedCorpus::Seeds textSeeds()
{
    const auto text = [](const std::string& s) { return Bytes(s.begin(), s.end()); };
    return {
        {"variables", text("MaxT>80&&MinT<5")},
        {"functions", text("InPhaseTempDifName>=5||DifPhaseTempDifName<-2")},
        {"mixed", text("(MaxT-AverageT)*2>InPhaseTempRelatDifName")},
        {"brackets", text("(1+2)*3>8&&(1<2||2>3)")},
        {"chain", text("1<2<=3")},
        {"numbers", text("1e+05>6||1.2.3>1||0/0>1")},
        {"truth", text("True&&False||-3*-2!=6")},
        {"nested", text(std::string(300, '(') + "1" + std::string(300, ')'))},
    };
}

} // namespace

TEST(FormulaSeeds, CorporaAreAsCommitted)
{
    EXPECT_THAT(SeedCorpus::corpusFaults("diagnosis_record", recordSeeds()), testing::IsEmpty());
    EXPECT_THAT(SeedCorpus::corpusFaults("condition_text", textSeeds()), testing::IsEmpty());
}
