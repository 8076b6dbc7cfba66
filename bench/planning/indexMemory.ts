// Child process of the planning benchmark: builds the relevance index once over
// the notebook folder given as its argument and prints the process's peak
// resident memory before and after the build, and the heap the finished index
// keeps alive. Run in a fresh process so that nothing else has grown the peak.
//
//   node --expose-gc --import tsx bench/planning/indexMemory.ts DIR
import { createNodeFileAccess } from "../../ui/notebook/fileAccess/nodeFileAccess";
import { listNotebookFiles } from "../../ui/notebook/folder/listing";
import { NotebookIndex } from "../../ui/notebook/relevance/notebookIndex";

const root = process.argv[2];
if (!root) throw new Error("Pass the notebook folder.");
const collect = (globalThis as { gc?: () => void }).gc ?? (() => {});

const fs = createNodeFileAccess();
const files = await listNotebookFiles(fs, [root]);
collect();
const heapBefore = process.memoryUsage().heapUsed;
const peakBeforeKb = process.resourceUsage().maxRSS;
const index = new NotebookIndex();
await index.build(fs, files, new Date("2026-03-04T10:00"));
const peakAfterKb = process.resourceUsage().maxRSS;
collect();
const heapAfter = process.memoryUsage().heapUsed;
console.log(
  JSON.stringify({
    notes: index.size,
    terms: index.termIndex.size,
    peakRssBeforeBuildMb: Math.round(peakBeforeKb / 1024),
    peakRssAfterBuildMb: Math.round(peakAfterKb / 1024),
    indexHeapMb: Math.round((heapAfter - heapBefore) / 1024 / 1024),
  }),
);
