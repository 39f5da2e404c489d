#pragma once
// pondbrawl lab: many seeded headless matches in worker processes, summed up in tables,
// a report and charts.
int RunLabCommand(int argc, char** argv);
