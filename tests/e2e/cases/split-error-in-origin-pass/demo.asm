
ORG 100,
