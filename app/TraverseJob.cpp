#include "TraverseJob.h"

namespace tess {

bool TTraverseJob::Compute(const TUTMProjectionPacked &utm, const TDatumInfo &datum, const std::string &fileName,
                           const TTessarovindaInfoHeaderPackedEx &info) {
    Table.Clear();
    const TInputList &list = Table.ReadInputData();
    Engine.OnMessageProgress = [this](TComputation *, const std::string &msg) { Log.push_back(msg); };
    Engine.IsOpenTraverse = Table.OpenTraverse() == 1;
    Engine.FileName = fileName;
    Engine.InfoHeader = info;
    Engine.DatumInfo = datum;
    Engine.UTMProjection = utm;
    Engine.InputList = &list;
    return Engine.Compute();
}

std::string RefusalReason(const TTraverseJob &job) {
    if (job.Engine.InputList == nullptr || job.Engine.InputList->Count() <= 5)
        return "a traverse needs at least four named stations in the Station column, from row 1 on";
    for (auto it = job.Log.rbegin(); it != job.Log.rend(); ++it) {
        if (it->find_first_not_of(' ') != std::string::npos)
            return it->substr(it->find_first_not_of(' '));
    }
    return "the traverse could not be computed";
}

} // namespace tess
